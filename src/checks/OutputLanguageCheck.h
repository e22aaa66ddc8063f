#pragma once
#include <QString>
#include <qcoro/qcorotask.h>

// `--output-language-check ROOT SCENARIO`: proves the per-capture output-language contract. `run`
// walks the HUD model's language states, the figure headings and numbering across languages, renders
// the figure label in English and Chinese, then runs one live stream session against the isolated
// stream server and judges what it accepts and what its result confirms. `runHUD` (scenario "hud")
// clicks the real overlay's language button and picker with synthetic mouse events. Each failed check
// prints "FAIL <name>" and gives status 1; on success the result JSON is written into ROOT and printed.
namespace OutputLanguageCheck {
QCoro::Task<int> run(QString root, QString scenario);
QCoro::Task<int> runHUD(QString root);

// The scenarios in which the service is set to refuse the language asked for.
bool isFailureScenario(const QString& scenario);
}
