#pragma once
#include <QStringView>

// The words a wallet's recovery phrase is made of (twelve or twenty-four of them make one).
namespace RecoveryWords {
// Whether `word` (small letters) is one of the list's.
bool listed(QStringView word);
}
