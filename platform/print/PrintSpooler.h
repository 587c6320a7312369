#pragma once

#include "platform/service/Service.h"

#include <QList>
#include <QMarginsF>
#include <QString>
#include <QStringList>

#include <optional>

namespace print {

// The printers a spooler lists, named as Qt's printer support names them: "queue" or
// "queue/instance".
struct Printers
{
    QStringList names;   // none when the print server cannot be reached
    QString defaultName; // empty when no default is set
};

// What drawing for a printer needs to know of it.
struct PrinterFacts
{
    QList<int> resolutions; // dots per inch it prints at; none named: any
    QMarginsF margins;      // the strips of a US Letter sheet it cannot print on, points

    bool operator==(const PrinterFacts&) const = default;
};

// The system's print spooler: which printers are installed, which one is the default, what a
// printer is like, and handing a finished document (a PDF file) to a printer. The default
// spooler is CUPS, asked on a thread of its own; tests install one of their own so that nothing
// depends on the machine's printers. A print server that took a question and has not answered
// it within about a second is not answering: what it would have said is unknown (nullopt),
// never "none". The printers and their facts are asked again by each command; a spooler that
// asks a server answers one command from one question.
class PrintSpooler
{
public:
    virtual ~PrintSpooler() = default;

    // The installed printers and the default one, in one question to the print server.
    virtual std::optional<Printers> printers() = 0;
    // What the listed printer `printerName` is like.
    virtual std::optional<PrinterFacts> facts(const QString& printerName);
    // Queues `pdfFile` on `printerName` as a job called `title`, on paper `media` (a PPD-style
    // name such as "Letter"). False with `error` set when the spooler refuses it or does not
    // answer. The file may be deleted as soon as this returns.
    virtual bool submit(const QString& printerName, const QString& pdfFile, const QString& title, const QString& media,
                        QString& error) = 0;
};

// What a printer error says when the print server has not answered.
extern const QString ServerNotAnswering;

// The spooler in use; by default CUPS.
extern service::Service<PrintSpooler> spooler;

} // namespace print
