#include "shots/SecretJudge.h"

#include "shots/WordShape.h"

const SecretJudge& SecretJudge::shared() {
    static const SecretJudge judge;
    return judge;
}

bool SecretJudge::mayBeginSecret(const QString& word) const { return WordShape::suspect(word); }

bool SecretJudge::mayBeOtherScript(const QString& word) const { return !WordShape::plainlyLatin(word) || WordShape::chopped(word); }

bool SecretJudge::mayBeOtherScriptAlone(const QString& word) const { return WordShape::fewLettersDashed(word); }

bool SecretJudge::weighsOnLine(const QString& word) const { return !WordShape::plainWord(word); }

int SecretJudge::labelBefore(const QString& twoBack, const QString& previous, const QString& word) const {
    return WordShape::labelBack(twoBack, previous, word);
}

bool SecretJudge::readValueAgain(const QString& twoBack, const QString& previous, const QString& word) const {
    return WordShape::shortAfterLabel(twoBack, previous, word);
}

bool SecretJudge::coverUnread(int letters, bool afterSeparator) const {
    return letters >= longRun || (afterSeparator && letters >= valueRun);
}
