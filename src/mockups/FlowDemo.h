#pragma once
#include <QString>

// The first-run experience as pictures, always dark.
namespace FlowDemo {
// "--snapshot-flow OUT SCREEN": "onboard-welcome" and "onboard-setup" draw the real first-run view on
// that stage, "setup" the setup mock-up, "home" the home mock-up (1120 x 760), any other name the
// welcome mock-up; 980 x 620 unless said, at scale 2. 0 written; 1 and one stderr line when it
// cannot be written.
int run(const QString& output, const QString& screen);
}
