#pragma once
#include <QList>
#include <qcoro/qcorotask.h>

#include <functional>

struct ReliabilityRun;

// One family of the reliability run: a coroutine on the GUI thread that reports its checks through
// the run. Families inside the fixture block find it open in ReliabilityRun::block and are skipped
// once a step of the block has failed.
struct Family {
    enum class Place { alone, inFixtureBlock };
    std::function<QCoro::Task<>(ReliabilityRun&)> run;
    Place place = Place::alone;
};

namespace ReliabilityFamilies {
// Every family in the order the run takes them (Families.cpp).
const QList<Family>& all();
}
