#pragma once
// The account code's link to the interface language: the text lookup and the language code sent with
// the login page.
#include <QString>

namespace AccountText {
QString tr(const char* source);
QString language();
}
