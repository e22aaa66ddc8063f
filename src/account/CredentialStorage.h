#pragma once
#include <QString>

// Writes a small private file so that a reader sees either the old text or the new one, never a
// mixture: a hidden temporary file beside the destination, created exclusively with mode 0600,
// flushed to disk, then renamed over the destination; the folder is flushed after the rename.
struct CredentialStorage {
    // True when `path` now holds exactly `text`. Missing folders are created 0700 (existing folders keep
    // their mode). No temporary file of this call is left behind, whatever happens.
    static bool write(const QString& text, const QString& path);
};
