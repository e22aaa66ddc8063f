/*
 * Holds the display state and passes each setter through assign, which stores a differing value
 * and then emits the field's own signal followed by changed. Undo and redo share one signal, as do
 * the output-language fields. The level history keeps a fixed length, starting as zeros.
 */
#include "capture/HintModel.h"


namespace {
QList<Lang> everyLanguage() {
    QList<Lang> out;
    for (Lang l : Lang::allCases())
        if (l != Lang::system) out.append(l);
    return out;
}
}  // namespace

HintModel::HintModel(QObject* parent)
    : QObject(parent),
      levels_(levelCount, 0.0),
      outputLanguage_(Lang::current()),
      outputLanguages_(everyLanguage()) {}

void HintModel::setHeard(const QString& v) { assign(heard_, v, &HintModel::heardChanged); }
void HintModel::setListening(bool v) { assign(listening_, v, &HintModel::listeningChanged); }
void HintModel::setCaption(const QString& v) { assign(caption_, v, &HintModel::captionChanged); }
void HintModel::setShape(MarkShape v) { assign(shape_, v, &HintModel::shapeChanged); }
void HintModel::setCanUndo(bool v) { assign(canUndo_, v, &HintModel::undoRedoChanged); }
void HintModel::setCanRedo(bool v) { assign(canRedo_, v, &HintModel::undoRedoChanged); }
void HintModel::setOutputLanguageEnabled(bool v) { assign(outputLanguageEnabled_, v, &HintModel::outputLanguageChanged); }
void HintModel::setOutputLanguagePending(bool v) { assign(outputLanguagePending_, v, &HintModel::outputLanguageChanged); }
void HintModel::setOutputLanguage(Lang v) { assign(outputLanguage_, v, &HintModel::outputLanguageChanged); }
void HintModel::setOutputLanguages(const QList<Lang>& v) { assign(outputLanguages_, v, &HintModel::outputLanguageChanged); }
void HintModel::setOutputLanguagePickerOpen(bool v) {
    assign(outputLanguagePickerOpen_, v, &HintModel::outputLanguageChanged);
}

// For example, -35 dB gives (-35 + 52) / 34 = 0.5.
double HintModel::normalised(float db) {
    const float v = (db + 52.0f) / 34.0f;
    return v <= 0.0f ? 0.0 : double(std::min(v, 1.0f));
}

// The new list is compared as a whole, so silence pushed onto six zeros emits nothing.
void HintModel::push(float db) {
    QList<double> next = levels_.mid(1);
    next.append(normalised(db));
    assign(levels_, next, &HintModel::levelsChanged);
}

// Until the list is resolved, the previous languages stay in place, though enabled is already
// judged against the offered ones. Each changed field signals separately, so a listener can run
// between these writes. The picker is closed last, once the selected language is known not to be
// offered.
void HintModel::updateOutputLanguageAvailability(const QList<Lang>& offered, bool resolved) {
    setOutputLanguagePending(!resolved);
    setOutputLanguageEnabled(offered.contains(outputLanguage_));
    if (resolved) setOutputLanguages(offered);
    if (!outputLanguageEnabled_ && outputLanguagePickerOpen_) setOutputLanguagePickerOpen(false);
}
