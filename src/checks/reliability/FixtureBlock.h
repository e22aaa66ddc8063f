#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// The scratch folder shared by the families that need files, from the private file checks to the last
// export check. A step that cannot go on (a file it needs cannot be read or written) calls fail(); the
// run then skips the rest of the block and reports one "synthetic export fixture: <why>" line.
class FixtureBlock {
public:
    // Makes "VizuVizuv-<UUID>" in the private temporary folder; on failure error() says why.
    FixtureBlock();
    // Removes the folder with everything in it, whatever happened inside the block.
    ~FixtureBlock();
    FixtureBlock(const FixtureBlock&) = delete;
    FixtureBlock& operator=(const FixtureBlock&) = delete;

    QString folder() const { return folder_; }
    QString file(const QString& name) const { return folder_ + "/" + name; }

    // Ends the block early; the first reason is the one reported. False, for `return block.fail(why);`.
    bool fail(const QString& why);
    const std::optional<QString>& error() const { return error_; }

    // The contact image the private-file family writes as "fixture.png", for the export families.
    struct Fixture {
        QString file;
        QByteArray png;
        QImage image;
    };
    std::optional<Fixture> fixture;

private:
    QString folder_;
    std::optional<QString> error_;
};
