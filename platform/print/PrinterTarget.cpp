#include "platform/print/PrinterTarget.h"

#include "platform/print/PrintSpooler.h"
#include "platform/ui/MessageService.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryFile>

namespace print {

namespace {

vb::Error printerError(const QString& description = QString())
{
    vb::Error error = vb::Error::runtime(vb::err::NoPrinter, ui::programTitle());
    if (description.isEmpty())
        return error;
    return vb::Error(error.number(), error.source(), error.description() + QStringLiteral(": ") + description);
}

// The finest resolution the printer offers up to the maximum, or the default.
int resolutionOf(const QList<int>& resolutions)
{
    int best = 0;
    for (int dpi : resolutions) {
        if (dpi > best && dpi <= PrinterTarget::maxResolution)
            best = dpi;
    }
    return best > 0 ? best : PrinterTarget::defaultResolution;
}

} // namespace

PrinterTarget::PrinterTarget(const QString& deviceName) : m_requestedName(deviceName) {}

PrinterTarget::~PrinterTarget()
{
    abandonDocument();
}

QString PrinterTarget::deviceName()
{
    requireDevice();
    return m_printerName;
}

void PrinterTarget::setDeviceName(const QString& deviceName)
{
    m_requestedName = deviceName;
}

void PrinterTarget::requireDevice()
{
    if (isPainting())
        return;
    const std::optional<Printers> listed = spooler().printers();
    if (!listed)
        throw printerError(ServerNotAnswering);
    // The server answered: a chosen printer it no longer lists is dropped.
    if (!listed->names.contains(m_requestedName))
        m_requestedName.clear();
    QString name = m_requestedName.isEmpty() ? listed->defaultName : m_requestedName;
    if (!listed->names.contains(name))
        name = listed->names.value(0);
    if (name.isEmpty()) {
        m_metrics.reset();
        m_printerName.clear();
        throw printerError();
    }
    const std::optional<PrinterFacts> facts = spooler().facts(name);
    if (!facts)
        throw printerError(ServerNotAnswering);
    if (!m_metrics || name != m_printerName || *facts != m_facts)
        open(name, *facts);
}

void PrinterTarget::setUp(QPdfWriter& writer) const
{
    writer.setResolution(resolutionOf(m_facts.resolutions));
    // Every page of ours is drawn for US Letter card stock: the queue's own default paper
    // (A4 in much of the world) would cut the sheet short and move the calibration's folds.
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, m_facts.margins, QPageLayout::Point));
    writer.setCreator(ui::programTitle());
}

void PrinterTarget::open(const QString& printerName, const PrinterFacts& facts)
{
    m_facts = facts;
    auto metrics = std::make_unique<QPdfWriter>(&m_unused);
    setUp(*metrics);
    const int dpi = resolutionOf(m_facts.resolutions);
    const QPageLayout layout = metrics->pageLayout();
    const QRect paper = layout.fullRectPixels(dpi);
    const QRect printable = layout.paintRectPixels(dpi);
    m_geometry.dpiX = dpi;
    m_geometry.dpiY = dpi;
    m_geometry.paper = paper.size();
    m_geometry.area = printable.size();
    m_geometry.offset = printable.topLeft() - paper.topLeft();
    m_metrics = std::move(metrics);
    m_printerName = printerName;
    deviceChanged();
}

DeviceGeometry PrinterTarget::geometry()
{
    requireDevice();
    return m_geometry;
}

const QPaintDevice& PrinterTarget::metricsDevice()
{
    requireDevice();
    return *m_metrics;
}

QPaintDevice* PrinterTarget::beginDocument(const QString& docName)
{
    requireDevice();
    m_spoolFile = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/print-XXXXXX.spool"));
    // Named at once, so that the file is seen in the temporary folder while the job lasts.
    if (!m_spoolFile->open() || m_spoolFile->fileName().isEmpty())
        throw printerError(m_spoolFile->errorString());
    m_docName = docName.isEmpty() ? ui::programTitle() : docName;
    m_writer = std::make_unique<QPdfWriter>(m_spoolFile.get());
    setUp(*m_writer);
    m_writer->setTitle(m_docName);
    return m_writer.get();
}

void PrinterTarget::finishDocument(bool keep)
{
    m_writer.reset(); // ends the PDF: its last bytes reach the file
    const std::unique_ptr<QTemporaryFile> spoolFile = std::move(m_spoolFile);
    if (!keep || !spoolFile)
        return;
    spoolFile->close();
    QString error;
    // The standard name of the paper: a driver may list Letter under a name of its own ("AnsiA").
    const QString media = QPageSize(QPageSize::Letter).key();
    if (!spooler().submit(m_printerName, spoolFile->fileName(), m_docName, media, error))
        throw printerError(error);
}

} // namespace print
