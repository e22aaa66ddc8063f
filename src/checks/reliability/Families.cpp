#include "checks/reliability/Family.h"
#include "checks/reliability/ReliabilityRun.h"

// The families of the reliability run. To add one: declare its function here and give it one line in
// the list, at its place in the order; it lives in its own file beside this one. Families that need
// the scratch folder go inside the fixture block.
namespace ReliabilityFamilies {
QCoro::Task<> privacyMasking(ReliabilityRun&);
QCoro::Task<> network(ReliabilityRun&);
QCoro::Task<> capture(ReliabilityRun&);
QCoro::Task<> loginItem(ReliabilityRun&);
QCoro::Task<> updateGate(ReliabilityRun&);
QCoro::Task<> agentArguments(ReliabilityRun&);
QCoro::Task<> agentQuestion(ReliabilityRun&);
QCoro::Task<> degradedResult(ReliabilityRun&);
QCoro::Task<> failedCapture(ReliabilityRun&);
QCoro::Task<> recoveredResult(ReliabilityRun&);
QCoro::Task<> privateFile(ReliabilityRun&);
QCoro::Task<> syntheticContact(ReliabilityRun&);
QCoro::Task<> safeExport(ReliabilityRun&);
QCoro::Task<> denseImage(ReliabilityRun&);
QCoro::Task<> scanDeadlines(ReliabilityRun&);
QCoro::Task<> tileBoundary(ReliabilityRun&);
QCoro::Task<> figureNumbers(ReliabilityRun&);
QCoro::Task<> learnedFixes(ReliabilityRun&);
QCoro::Task<> previewStatsVocab(ReliabilityRun&);

const QList<Family>& all() {
    using P = Family::Place;
    static const QList<Family> list = {
        {privacyMasking, P::alone},
        {network, P::alone},
        {capture, P::alone},
        {loginItem, P::alone},
        {updateGate, P::alone},
        {agentArguments, P::alone},
        {agentQuestion, P::alone},
        {degradedResult, P::alone},
        {failedCapture, P::alone},
        {recoveredResult, P::alone},
        {privateFile, P::inFixtureBlock},
        {syntheticContact, P::inFixtureBlock},
        {safeExport, P::inFixtureBlock},
        {denseImage, P::inFixtureBlock},
        {scanDeadlines, P::inFixtureBlock},
        {tileBoundary, P::inFixtureBlock},
        {figureNumbers, P::alone},
        {learnedFixes, P::alone},
        {previewStatsVocab, P::alone},
    };
    return list;
}
}
