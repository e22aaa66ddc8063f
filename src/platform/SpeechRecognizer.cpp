#include "platform/SpeechRecognizer.h"

#include "platform/sphinx/SphinxRecognizer.h"

#include <QtConcurrent>

namespace {
SpeechRecognizer::Factory& installed() {
    static SpeechRecognizer::Factory factory;
    return factory;
}
}

bool SpeechRecognizer::hasModel(const QString& locale) {
    if (installed()) return true;
    return SphinxRecognizer::hasModel(locale);
}

std::unique_ptr<SpeechRecognizer> SpeechRecognizer::make(const QString& locale, const QStringList& hints, QString* error) {
    if (installed()) return installed()(locale, hints, error);
    return SphinxRecognizer::make(locale, error);
}

void SpeechRecognizer::prepare(const QString& locale) {
    if (installed() || !SphinxRecognizer::hasModel(locale)) return;
    SphinxRecognizer::prepare();
}

void SpeechRecognizer::install(Factory factory) { installed() = std::move(factory); }
