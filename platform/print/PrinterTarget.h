#pragma once

#include "platform/print/PainterTarget.h"
#include "platform/print/PrintSpooler.h"

#include <QBuffer>
#include <QStringList>

#include <memory>

class QPdfWriter;
class QTemporaryFile;

namespace print {

// A printer of the system, reached through the print spooler (CUPS), at its own resolution
// with its own unprintable margins: drawing coordinates start at the corner of the printable
// area. The printer is looked up in the spooler's list at each use (a spooler answers one
// command from one question to its server), so that a printer the spooler no longer lists is
// dropped: one chosen by name is forgotten and the default printer serves. Without a listed
// printer (a print server that cannot be reached lists none) every operation raises vb::Error
// 482 (Printer error); so it does while the print server does not answer, and then the chosen
// printer stays chosen. A document is drawn into a temporary PDF of US Letter pages at the
// printer's resolution from its first drawing on, finishes on the printer it began on, and is
// handed to the spooler by endDoc; killDoc abandons it and nothing reaches the printer. Nothing
// here talks to the print server itself: only the spooler does, with bounded waits.
class PrinterTarget : public PainterTarget
{
public:
    // The printer called `deviceName`, or the system's default printer when it is empty or not listed.
    explicit PrinterTarget(const QString& deviceName = QString());
    ~PrinterTarget() override;

    QString deviceName() override;
    // Chooses the printer for the next document; empty: the default printer.
    void setDeviceName(const QString& deviceName);
    // The printer chosen, else the one last used; also while the print server does not answer.
    QString chosenName() const { return m_requestedName.isEmpty() ? m_printerName : m_requestedName; }

    // The resolution used when the printer names none that suits.
    static constexpr int defaultResolution = 600;
    static constexpr int maxResolution = 1200;

protected:
    void requireDevice() override;
    DeviceGeometry geometry() override;
    const QPaintDevice& metricsDevice() override;
    QPaintDevice* beginDocument(const QString& docName) override;
    void finishDocument(bool keep) override;

private:
    void open(const QString& printerName, const PrinterFacts& facts);
    void setUp(QPdfWriter& writer) const;

    QString m_requestedName;
    QString m_printerName;
    PrinterFacts m_facts;
    QBuffer m_unused;
    std::unique_ptr<QPdfWriter> m_metrics;
    std::unique_ptr<QTemporaryFile> m_spoolFile;
    std::unique_ptr<QPdfWriter> m_writer;
    QString m_docName;
    DeviceGeometry m_geometry;
};

} // namespace print
