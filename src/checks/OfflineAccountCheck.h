#pragma once
#include <QString>

// --isolated-offline-account-check <guest|member>: how the sign-in gate treats a confirmed offline
// state as the isolated network goes offline, online and offline again. The caller has checked the
// kind and the fresh isolated account folder. Prints one verdict line; 0 pass, 1 fail.
namespace OfflineAccountCheck {
int run(const QString& kind);
}
