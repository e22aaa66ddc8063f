#pragma once
#include <QString>

#include <optional>

// An updatable installation, as scripts/install-user.sh lays it out:
//   DIR/lib/vorntide/releases/<version>/{bin,share}
//   DIR/lib/vorntide/current -> releases/<version>
//   DIR/bin/vorntide -> ../lib/vorntide/current/bin/vorntide
// The updater runs only in such a tree, owned by the user and writable by no one else; a build tree or
// a package-managed prefix is no tree.
class InstallTree {
public:
    // The tree the executable at `executable` (its real path) runs from, if it is one we may update.
    static std::optional<InstallTree> locate(const QString& executable);
    // The running process's tree.
    static std::optional<InstallTree> running();

    QString root() const { return root_; }
    QString base() const { return root_ + "/lib/vorntide"; }
    QString releases() const { return base() + "/releases"; }
    QString release(const QString& version) const { return releases() + "/" + version; }
    QString launcher() const { return root_ + "/bin/vorntide"; }
    // The release `current` names, or empty.
    QString currentVersion() const;

    // Points `current` at releases/<version>: a new link beside it, renamed over it, the folder flushed.
    bool switchTo(const QString& version) const;
    // Removes every release but these two.
    void prune(const QString& keep, const QString& alsoKeep) const;
    // A fresh private folder beside releases/ (same file system, so a release moves in by rename).
    QString makeStaging() const;
    // Leftover staging folders of an interrupted attempt.
    void clearStaging() const;

private:
    explicit InstallTree(QString root) : root_(std::move(root)) {}
    QString root_;
};
