#pragma once
// The bearer token for cloud requests: nothing while the service's refusal of the account is stored,
// else the token file. The two account locks are taken in their one order (the token file's lock,
// then the account state's) and released before the caller touches the network.
#include <QString>

#include <optional>

namespace CloudToken {
std::optional<QString> read();
}
