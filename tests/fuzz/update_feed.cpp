// updates/feed.json from the web host: the releases it lists and the one that would be offered.
#include "FuzzInput.h"
#include "updates/UpdateFeed.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QUrl feed(QStringLiteral("https://vorntide.example/updates/feed.json"));
    const QList<FeedRelease> releases = UpdateFeed::parse(FuzzInput::bytes(data, size), feed);
    for (const FeedRelease& r : releases) {
        if (r.length < 1 || r.length > UpdateFeed::maxArchiveBytes || r.signature.size() != 64) std::abort();
        if (!UpdateFeed::validVersion(r.version)) std::abort();
        if (UpdateFeed::compare(r.version, r.version) != 0) std::abort();
    }
    (void)UpdateFeed::newest(releases, QStringLiteral("0.1.0"), QStringLiteral("x86_64"));
    return 0;
}
