#include "history/RecoverySheet.h"

#include "base/L.h"
#include "base/Palette.h"
#include "history/RecordPorts.h"
#include "ui/CloseKeys.h"

#include <QVBoxLayout>

RecoverySheet::RecoverySheet(const std::optional<QUuid>& operation, QWidget* over)
    : QDialog(over ? over->window() : nullptr) {
    setWindowModality(Qt::WindowModal);
    setWindowTitle(operation ? L("恢复结果") : L("恢复未完成结果"));
    setMinimumSize(520, 360);
    CloseKeys::install(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (QWidget* content = RecordPorts::shared().recovery(operation)) column->addWidget(content);
}

RecoverySheet* RecoverySheet::open(const std::optional<QUuid>& operation, QWidget* over) {
    auto* sheet = new RecoverySheet(operation, over);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->QDialog::open();
    return sheet;
}
