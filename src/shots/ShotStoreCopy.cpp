// The selection half of the store: picks in click order, copied to the clipboard as files at every
// change (checked copies while masking is on), and cleared when another program takes the clipboard.
#include "shots/ShotStore.h"

#include "base/L.h"
#include "base/Prefs.h"
#include "base/Toast.h"
#include "base/UpdateSafety.h"
#include "platform/MainThread.h"
#include "platform/Pasteboard.h"
#include "shots/ExportCache.h"
#include "shots/HandOuts.h"
#include "shots/PrivacyScanCancellation.h"

#include <QGuiApplication>
#include <QPointer>

namespace {
QString failureText() { return L("无法完成图片安全检查，未导出原图。请稍后重试。"); }
}

ShotStore::ExportCopies& ShotStore::exportCopies() {
    // The arguments are taken by value so that they live in the coroutine's frame while the check
    // is awaited.
    static ExportCopies copies = [](QStringList paths,
                                    std::shared_ptr<PrivacyScanCancellation> abandon) -> QCoro::Task<std::optional<QStringList>> {
        QCoro::Task<std::optional<QStringList>> checking = ShotExport::cache().prepare(paths, abandon);
        co_return co_await checking;
    };
    return copies;
}

void ShotStore::toggle(const QString& path) {
    assertMainThread();
    QStringList next = picked_;
    // A path picked again goes to the end: with A, B, C picked, clicking A leaves B, C, and
    // clicking it once more gives B, C, A. The whole set is then copied anew.
    if (!next.removeOne(path)) next << path;
    setPicked(next);
    if (!picked_.isEmpty())
        copy(picked_);
    else if (copyLive_)
        copyLive_->cancel();  // nothing else changes: the clipboard keeps what was written
}

void ShotStore::clearPicks() {
    assertMainThread();
    if (copyLive_) copyLive_->cancel();
    // With no write of ours on record, syncWithClipboard() does nothing until the next copy has
    // been written.
    ownChange_.reset();
    setPicked({});
}

void ShotStore::copy(const QStringList& paths) {
    assertMainThread();
    if (UpdateSafety::restarting()) return;
    // Once begun, the work has to be ended; runCopy() does that on its last line, so nothing
    // between here and that call may return early.
    const std::optional<QUuid> work = UpdateSafety::begin();
    if (!work) return;
    if (copyLive_) copyLive_->cancel();
    copyLive_ = std::make_shared<PrivacyScanCancellation>();
    const int revision = ++exportRevision_;
    setCopyState(true, false);
    // The masking setting and the clipboard's change count are taken now, so finishCopy() can tell
    // whether either changed during the check.
    runCopy(paths, revision, copyLive_, Prefs::redactSecrets(), Pasteboard::general().changeCount(), *work);
}

// A superseded copy finds `live` cancelled (its check stops unless a drag still waits for it) or its
// revision stale, and then writes nothing.
QCoro::Task<void> ShotStore::runCopy(QStringList paths, int revision, std::shared_ptr<PrivacyScanCancellation> live, bool masked,
                                     qint64 change, QUuid work) {
    // The store may be destroyed while the check is awaited. The result is then discarded, but the
    // work is still ended.
    QPointer<ShotStore> self(this);
    std::optional<QStringList> files;
    if (masked) {
        QCoro::Task<std::optional<QStringList>> checking = exportCopies()(paths, live);
        files = co_await checking;
    } else {
        // Nothing is awaited on this branch, so without masking the write happens before copy()
        // returns.
        files = paths;
    }
    if (self) self->finishCopy(files, revision, !live->isCancelled(), masked, change);
    UpdateSafety::end(work);
}

void ShotStore::finishCopy(const std::optional<QStringList>& files, int revision, bool live, bool masked,
                           qint64 change) {
    // Files prepared under the other masking setting are dropped, as are those of a cancelled
    // copy.
    if (live && masked == Prefs::redactSecrets()) {
        if (!files) {
            // Only the failure is recorded here; the last line of this method ends the exporting
            // state.
            setCopyState(exporting_, true);
            Toast::shared().show(failureText(), QGuiApplication::primaryScreen());
        } else if (Pasteboard::general().changeCount() == change) {
            writeCopy(*files);
        } else {
            // Another program wrote meanwhile: its content wins, and the picks no longer match it.
            ownChange_.reset();
            setPicked({});
        }
    }
    // Stands outside the check above because a cancelled copy that is still the latest must also
    // end the exporting state. A superseded one leaves it alone: if copy 4 finishes after copy 5
    // has started, the status belongs to 5.
    if (revision == exportRevision_) setCopyState(false, exportFailed_);
}

void ShotStore::writeCopy(const QStringList& files) {
    if (files.isEmpty()) return;
    Pasteboard& board = Pasteboard::general();
    PasteItem item;
    item.files = files;
    board.write(item);
    // Read after the write, which itself moves the count. A different value later means that
    // somebody else has written.
    ownChange_ = board.changeCount();
    HandOuts::shared().add(files);
}

void ShotStore::setCopyState(bool exporting, bool failed) {
    if (exporting == exporting_ && failed == exportFailed_) return;
    exporting_ = exporting;
    exportFailed_ = failed;
    emit copyStateChanged();
}

QString ShotStore::copyStatus() const {
    if (picked_.isEmpty()) return L("点图就复制，可多选，按点的顺序贴；拖走一张或选中的全部");
    // Tested in this order, a running copy hides a failure, and with no picks the hint replaces
    // both.
    if (exporting_) return L("正在准备复制图片…");
    if (exportFailed_) return failureText();
    return L("已复制 %ld 张，到输入框按 Ctrl+V", qint64(picked_.size()));
}

void ShotStore::syncWithClipboard() {
    // Without picks, or without a write of ours to compare with, a changed clipboard says nothing
    // about the selection.
    if (picked_.isEmpty() || !ownChange_ || Pasteboard::general().changeCount() == *ownChange_) return;
    ownChange_.reset();
    setPicked({});
}

QStringList ShotStore::dragSet(const QString& path) const {
    return picked_.contains(path) ? picked_ : QStringList{path};
}

std::optional<QString> ShotStore::previewTarget() const {
    if (!picked_.isEmpty()) return picked_.last();
    if (hovered_) return hovered_;
    if (!shots_.isEmpty()) return shots_.first().path;
    return std::nullopt;
}

void ShotStore::previewPick(int n) {
    QStringList first;
    for (int i = 0; i < qMin(n, int(shots_.size())); ++i) first << shots_[i].path;
    setPicked(first);
}

// Emits no signal: previewTarget() reads the value when asked, and dropThumbs() resets it.
void ShotStore::setHovered(const std::optional<QString>& path) { hovered_ = path; }
