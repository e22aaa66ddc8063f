#include "app/CloudWiring.h"

#include "account/License.h"
#include "capture/SessionPorts.h"
#include "speech/CloudStream.h"
#include "account/CloudToken.h"
#include "net/NetState.h"
#include "speech/PointAPI.h"

namespace CloudWiring {

void wire(SessionPorts& p) {
    p.offlineConfirmed = [] { return NetState::offlineConfirmed(); };
    p.warm = [] { PointAPI::warm(); };
    p.tokenRefused = [] { return License::denied().has_value(); };
    p.canOpenStream = [] { return CloudToken::read().has_value(); };
    p.openStream = [](const std::optional<SessionPorts::Place>& place, const QString& outputLanguage,
                      const QUuid& operation) -> std::shared_ptr<CaptureStream> {
        return CloudStream::make(place ? std::optional<QJsonObject>(place->json) : std::nullopt, outputLanguage,
                                 operation);
    };
}

}  // namespace CloudWiring
