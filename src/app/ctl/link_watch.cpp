/*
 * Implements LinkWatch. The constructor routes ConsoleHost's foreignDevice signal to a one-line
 * stderr notice; blocked() combines the host's blocking diagnosis with its age; ReportBlocked
 * prints that diagnosis with the udev fix command filled in.
 */
#include "app/ctl/link_watch.h"

#include <QCoreApplication>
#include <QTextStream>

#include "host/console_host.h"
#include "host/link_advice.h"

namespace korvel {

namespace {

QTextStream& Err() {
    static QTextStream s(stderr);
    return s;
}

}  // namespace

LinkWatch::LinkWatch(ConsoleHost& host) : host_(host) {
    QObject::connect(
        &host, &ConsoleHost::foreignDevice, &context_, [](int productId, const QString& path) {
            // Product id as four uppercase hex digits: 26 becomes "001A".
            const QString hex = QString::number(productId, 16).toUpper().rightJustified(4, '0');
            Err() << "korvelctl: USBD_PID_FS: 0x" << hex << " (" << path
                  << "): a device of the vendor that is no processor; ignored\n";
            Err().flush();
        });
}

bool LinkWatch::blocked() const {
    // Both must hold: the diagnosis blocks and has stood for at least kBlockedAfterMs.
    return host_.diagnosis().blocking() && host_.diagnosisAgeMs() >= kBlockedAfterMs;
}

int LinkWatch::ReportBlocked() const {
    const link::LinkDiagnosis& d = host_.diagnosis();
    const QString fix = UdevFixCommand(KorvelctlCommandIn(QCoreApplication::applicationDirPath()));
    Err() << "korvelctl: " << FillIn(DiagnosisEnglishPattern(d.kind), DiagnosisValues(d, fix))
          << "\n";
    Err().flush();
    return kExitNoAccess;
}

}  // namespace korvel
