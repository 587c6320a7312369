#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

namespace pdf417 {

// The framing a serial PDF417 hand scanner puts around the symbol's data: an optional STX, an
// optional AIM symbology identifier ("]L0" for PDF417: "]", a letter, a modifier), and trailing
// CR, LF, ETX or NUL bytes.
class ScanFraming
{
public:
    // The vCard carried by `raw` with the framing removed, or nothing when the bytes hold no
    // vCard (they must run from "BEGIN:VCARD" to an "END:VCARD" line, in any letter case, an
    // optional UTF-8 byte order mark first). The trailing line breaks cannot be told apart
    // from the scanner's, so they are all removed and the vCard's own line break (the one
    // after its BEGIN line) is put back after END:VCARD.
    static std::optional<QByteArray> vCardOf(const QByteArray& raw);

    // The reads a scanner sent in one stream of bytes, in order, each with its framing: a read
    // ends after the END:VCARD line that closes its BEGIN:VCARD (nested cards count) and the
    // trailing bytes after it. Bytes that close no card (a read cut short, noise) are one last
    // read of their own, which vCardOf refuses; a stream of one read gives it unchanged.
    static QList<QByteArray> reads(const QByteArray& raw);
};

} // namespace pdf417
