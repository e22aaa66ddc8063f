#include "account/CloudToken.h"

#include "account/License.h"

#include <mutex>

namespace CloudToken {

std::optional<QString> read() {
    std::lock_guard credentials(License::credentialLock());
    if (License::denied()) return std::nullopt;  // takes License::lock() inside: the allowed order
    return License::readToken();
}

}  // namespace CloudToken
