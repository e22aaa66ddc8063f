#pragma once
#include "history/PointRecord.h"

#include <QList>
#include <QString>

// The product-screen renders of real views through the off-screen frame. Each returns the exit
// status: 0 written; 1 and one stderr line when the picture cannot be made or written.
namespace MainDemo {
// The four demo captures, newest first, in the interface language; a card (demo<i>.png, 624 x 392)
// drawn into `images` for each that has a figure. With DOVR_STATS_FIXTURE they carry statistics.
// `status` becomes 1 (and stderr names the file) when a card cannot be written.
QList<PointRecord> records(const QString& images, int& status);
// "dovrin-demo" in the private temporary folder, made when missing; empty when it cannot be.
QString demoFolder();

// Gives the home page its start card (the tour on its still frame, in the app's language and
// appearance) when nothing else did: the renders have no running application to wire it.
void installStartCard();

// "--snapshot-main OUT [PAGE]": the main window on a page (a word that is no page: home) over the
// demo captures, or the user's own history with DOVR_REAL; 1120 x 760 (960 x 600 with DOVR_MIN) at
// scale 2. DOVR_HOME_FIT fits the height to the home page and prints one "HOME_FIT" line.
int run(const QString& output, const QString& page);
// "--snapshot-hud OUT": the capture HUD listening, on the canvas, 960 x 400 at scale 2.
int hud(const QString& output);
// "--snapshot-help OUT": the help window's content with the sample diagnostics document under review,
// 620 x 700 at scale 2.
int help(const QString& output);
// "--snapshot-mock OUT STYLE": a history design ("gallery", "chat", any other: native) on the
// four mock captures, 1120 x 760 (960 x 600 with DOVR_MIN) at scale 2.
int mock(const QString& output, const QString& style);
}
