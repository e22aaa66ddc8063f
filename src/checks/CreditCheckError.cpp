/*
 * Translates a caught exception into a domain with a number, or into a short reason text. Both
 * functions rethrow the pointer to recover the type, so it must not be null. The text form handles
 * network, HTTP and check problems itself and leaves the rest to the domain form.
 */
#include "checks/CreditCheckError.h"

#include "checks/CreditNativeCheck.h"
#include "delivery/CreditDeliveryClient.h"
#include "delivery/CreditDeliveryJournal.h"
#include "speech/CreditRecordingConnection.h"

namespace CreditNativeCheck {

std::pair<QString, int> identify(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const CreditDeliveryClient::TransportError& e) {
        return {QStringLiteral("VornTide.Network"), e.code};
    } catch (const Network& e) {
        // Shares its domain with the transport error above, so callers see one kind of network
        // failure.
        return {QStringLiteral("VornTide.Network"), e.code};
    } catch (const Problem& e) {
        return {QStringLiteral("VornTide.CreditNativeCheck.Problem"), int(e.kind)};
    } catch (const CreditDeliveryClient::Problem& e) {
        return {QStringLiteral("VornTide.CreditDeliveryClient.Problem"), e.status};
    } catch (const Failure& e) {
        return {e.domain, e.code};
    } catch (const CreditJournalProblem& e) {
        return {QStringLiteral("VornTide.CreditDeliveryJournal.Problem"), int(e.kind)};
    } catch (const CreditRecordingConnection::Problem& e) {
        return {QStringLiteral("VornTide.CreditRecordingConnection.Problem"), int(e.kind)};
    } catch (const CreditDecodeError&) {
        return {QStringLiteral("VornTide.DecodingError"), 0};
    } catch (const CreditDeliveryJournal::FileError&) {
        return {QStringLiteral("VornTide.CreditDeliveryJournal.FileError"), 0};
    } catch (...) {
        // Catches whatever is not listed, so an unknown type gives a generic domain instead of
        // escaping.
        return {QStringLiteral("VornTide.UnknownError"), 0};
    }
}

QString reason(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const CreditDeliveryClient::TransportError& e) {
        // Code 7 reads "network_7".
        return QStringLiteral("network_%1").arg(e.code);
    } catch (const Network& e) {
        return QStringLiteral("network_%1").arg(e.code);
    } catch (const Problem& e) {
        return QString::fromLatin1(e.what());
    } catch (const CreditDeliveryClient::Problem& e) {
        return QStringLiteral("http_%1").arg(e.status);
    } catch (...) {
        // The same pointer can be rethrown inside the call. A decoding error comes out as
        // "VornTide.DecodingError_0".
        const auto [domain, code] = identify(error);
        return QStringLiteral("%1_%2").arg(domain).arg(code);
    }
}
}  // namespace CreditNativeCheck
