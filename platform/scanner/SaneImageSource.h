#pragma once

#include "platform/scanner/ImageSource.h"

namespace scanner {

// What an acquisition asks of the scanner, where the device offers it.
struct ScanSettings
{
    int dpi = 300; // the nearest resolution the device has
    QString mode = QStringLiteral("Gray");
    int depth = 8;                  // bits a sample
    int stallTimeoutMs = 60 * 1000; // no data for this long ends the scan as failed
};

// Acquires one image from the SANE device the user chose (see SourceChoice.h), or from the first
// device found when none was chosen.
//
// SANE calls block, so they all run on the SANE thread (SaneSession), and the window goes on
// meanwhile: from the first moment of an acquisition a progress window with Cancel shows while
// the devices are listed and the device opened and read. Cancel ends the wait at once and calls
// sane_cancel on the device, which ends even a read the device does not answer. The read loop asks
// the device for non-blocking reads where it has them; a device that stops sending data for
// `stallTimeoutMs` ends the scan (immediately in non-blocking mode, at its next answer otherwise).
// One acquisition runs at a time; another one asked for meanwhile fails at once. While the SANE
// thread is still busy with an earlier request (a listing or a device that has not answered yet),
// an acquisition, the chooser and open() are refused with a message to the user.
//
// The chooser and the progress window belong to the modal dialog that is up, if any (the
// preferences that opened the chooser), else to the window given.
class SaneImageSource : public ImageSource
{
public:
    explicit SaneImageSource(ScanSettings settings = {});

    Acquired acquire(QWidget* parent) override;
    // Starts SANE, which then stays started for the rest of the run; fails when SANE does not
    // start or does not answer (the application has ended).
    Opened open() override;
    // The "Select Source" dialog listing the SANE devices found; it shows at once and fills in
    // once the devices are listed. The choice is kept in sourceChoiceFile().
    bool chooseSource(QWidget* owner) override;

    const ScanSettings& settings() const { return m_settings; }

private:
    ScanSettings m_settings;
};

} // namespace scanner
