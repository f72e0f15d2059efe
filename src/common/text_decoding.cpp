#include "common/text_decoding.h"

#include <QIODevice>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>

#include "common/file_state.h"
#include "common/windows1252.h"

namespace common {

namespace {

bool startsWith(const QByteArray& bytes, const char* prefix) {
    return bytes.startsWith(QByteArrayView(prefix));
}

const char* const UTF8_MARK = "\xEF\xBB\xBF";
const char* const UTF16_LE_MARK = "\xFF\xFE";
const char* const UTF16_BE_MARK = "\xFE\xFF";

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
// Checks `size` bytes; a sequence cut off by the end of the block is left
// for the next block: `incomplete` tells how many bytes it has so far (at
// the end of the data it makes the text invalid). multiByte is set when
// any character takes more than one byte.
bool isValidUtf8Block(const unsigned char* data, qsizetype size, bool& multiByte,
                      qsizetype& incomplete) {
    incomplete = 0;
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) {
                low = 0xA0;
            } else if (lead == 0xED) {
                high = 0x9F;
            }
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) {
                low = 0x90;
            } else if (lead == 0xF4) {
                high = 0x8F;
            }
        } else {
            return false;
        }
        const qsizetype available = std::min<qsizetype>(length, size - i);
        if (available >= 2 && (data[i + 1] < low || data[i + 1] > high)) {
            return false;
        }
        for (qsizetype k = 2; k < available; ++k) {
            if (data[i + k] < 0x80 || data[i + k] > 0xBF) {
                return false;
            }
        }
        if (available < length) {
            incomplete = available;
            return true;
        }
        multiByte = true;
        i += length;
    }
    return true;
}

bool isValidUtf8(const QByteArray& bytes, bool& multiByte) {
    multiByte = false;
    qsizetype incomplete = 0;
    return isValidUtf8Block(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                            multiByte, incomplete) &&
           incomplete == 0;
}

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

// Replaces every character that Windows-1252 cannot hold by one "?"; a pair
// of surrogates is one character. Returns whether anything was replaced.
bool replaceUnencodable(QString& line) {
    if (canEncodeWindows1252(line)) {
        return false;
    }
    QString kept;
    kept.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            kept += QLatin1Char('?');
            ++i;
        } else if (firstUnencodable(QString(c)).isNull()) {
            kept += c;
        } else {
            kept += QLatin1Char('?');
        }
    }
    line = kept;
    return true;
}

// How much of the beginning of a file decides its form (UTF-16 without a
// mark, CR line ends): enough for hundreds of lines, and the same however
// the file is read.
constexpr qsizetype HEAD_SIZE = 64 * 1024;

struct Utf16Form {
    QStringConverter::Encoding byteOrder;
    qsizetype markSize;
};

// UTF-16 by its byte-order mark, or without one by its zero bytes: in the
// text of a data file nearly every character lies below U+0100, so one byte
// of each pair is zero, always the same one. Text in a single-byte encoding
// has no zero bytes at all.
std::optional<Utf16Form> utf16Form(QByteArrayView bytes) {
    if (bytes.startsWith(QByteArrayView(UTF16_LE_MARK))) {
        return Utf16Form{QStringConverter::Utf16LE, 2};
    }
    if (bytes.startsWith(QByteArrayView(UTF16_BE_MARK))) {
        return Utf16Form{QStringConverter::Utf16BE, 2};
    }
    const QByteArrayView head = bytes.first(std::min(bytes.size(), HEAD_SIZE));
    const qsizetype pairs = head.size() / 2;
    qsizetype zeroSecond = 0;  // "A\0": little-endian
    qsizetype zeroFirst = 0;   // "\0A": big-endian
    for (qsizetype i = 0; i < pairs; ++i) {
        const bool first = head[2 * i] == '\0';
        const bool second = head[2 * i + 1] == '\0';
        zeroSecond += int(second && !first);
        zeroFirst += int(first && !second);
    }
    // Most pairs in the one order and hardly any in the other.
    const auto clearly = [pairs](qsizetype most, qsizetype other) {
        return pairs > 0 && 2 * most > pairs && 16 * other < most;
    };
    if (clearly(zeroSecond, zeroFirst)) {
        return Utf16Form{QStringConverter::Utf16LE, 0};
    }
    if (clearly(zeroFirst, zeroSecond)) {
        return Utf16Form{QStringConverter::Utf16BE, 0};
    }
    return std::nullopt;
}

// A file whose lines end with CR alone (as older editors save them): no
// line feed in its beginning, but a carriage return. A CR inside a file of
// CR LF or LF lines is no line end but a control character.
bool endsLinesWithCr(QByteArrayView text) {
    const QByteArrayView head = text.first(std::min(text.size(), HEAD_SIZE));
    return !head.contains('\n') && head.contains('\r');
}

bool endsLinesWithCr(QStringView text) {
    const QStringView head = text.first(std::min(text.size(), HEAD_SIZE));
    return !head.contains(u'\n') && head.contains(u'\r');
}

}  // namespace

QString encodingName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return QStringLiteral("UTF-8");
        case TextEncoding::Utf16:
            return QStringLiteral("UTF-16");
        case TextEncoding::Windows1252:
            break;
    }
    return QStringLiteral("Windows-1252");
}

TextEncoding detectEncoding(const QByteArray& bytes) {
    if (startsWith(bytes, UTF8_MARK)) {
        return TextEncoding::Utf8;
    }
    if (utf16Form(bytes)) {
        return TextEncoding::Utf16;
    }
    bool multiByte = false;
    if (isValidUtf8(bytes, multiByte) && multiByte) {
        return TextEncoding::Utf8;
    }
    return TextEncoding::Windows1252;
}

namespace {

// The lines of an already decoded text.
void splitLines(const QString& text, DecodedLines& result) {
    const bool crOnly = endsLinesWithCr(QStringView(text));
    const QLatin1Char separator(crOnly ? '\r' : '\n');
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(separator, start);
        if (end < 0) {
            end = text.size();
        }
        qsizetype lineEnd = end;
        if (!crOnly && lineEnd > start && text[lineEnd - 1] == QLatin1Char('\r')) {
            --lineEnd;
        }
        QString line = text.mid(start, lineEnd - start);
        if (replaceUnencodable(line)) {
            result.replacedLines.append(result.lines.size());
        }
        if (hasControlCharacter(line)) {
            result.controlLines.append(result.lines.size());
        }
        result.lines.append(line);
        start = end + 1;
    }
}

// Windows-1252 lines straight from the bytes: each line is decoded into its
// own string, with no copy of the whole text in between. Lines end with
// `separator` (a preceding CR dropped when that is LF). Returns where the
// last line begins when `whole` is false and that line has no end yet.
qsizetype splitWindows1252Lines(QByteArrayView bytes, bool whole, char separator,
                                DecodedLines& result) {
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    while (start < size) {
        const void* found = std::memchr(data + start, separator, size_t(size - start));
        if (found == nullptr && !whole) {
            return start;
        }
        const qsizetype end = found != nullptr ? static_cast<const char*>(found) - data : size;
        qsizetype lineEnd = end;
        if (separator == '\n' && lineEnd > start && data[lineEnd - 1] == '\r') {
            --lineEnd;
        }
        bool hasControl = false;
        QString line = decodeWindows1252(QByteArrayView(data + start, lineEnd - start), hasControl);
        if (hasControl) {
            result.controlLines.append(result.lines.size());
        }
        result.lines.append(std::move(line));
        start = end + 1;
    }
    return size;
}

// Reads up to `size` bytes; false on a read error.
bool readBlock(QIODevice& device, QByteArray& block, qsizetype size) {
    block.resize(size);
    const qint64 got = device.read(block.data(), size);
    if (got < 0) {
        return false;
    }
    block.resize(got);
    return true;
}

}  // namespace

DecodedLines decodeTextLines(const QByteArray& bytes) {
    DecodedLines result;
    result.encoding = detectEncoding(bytes);
    switch (result.encoding) {
        case TextEncoding::Utf8:
            splitLines(decodeWith(QStringConverter::Utf8, startsWith(bytes, UTF8_MARK)
                                                              ? QByteArrayView(bytes).sliced(3)
                                                              : QByteArrayView(bytes)),
                       result);
            break;
        case TextEncoding::Utf16: {
            const Utf16Form form = *utf16Form(bytes);
            splitLines(decodeWith(form.byteOrder, QByteArrayView(bytes).sliced(form.markSize)),
                       result);
            break;
        }
        case TextEncoding::Windows1252:
            splitWindows1252Lines(bytes, true, endsLinesWithCr(QByteArrayView(bytes)) ? '\r' : '\n',
                                  result);
            break;
    }
    return result;
}

namespace {

enum class Scanned { Windows1252, Decoded, Failed };

// Tells a Windows-1252 file from one to be decoded whole (a byte-order
// mark, UTF-16 without one, or valid UTF-8 with multi-byte characters),
// which it then decodes into `decoded`, every byte going to `seen` when
// given. A Windows-1252 file leaves the device at `begin`, and `separator`
// says how its lines end.
Scanned scanEncoding(QIODevice& device, qsizetype blockSize, qint64 begin, DecodedLines& decoded,
                     char& separator, ContentHash* seen) {
    QByteArray head;
    if (!readBlock(device, head, HEAD_SIZE) || !device.seek(begin)) {
        return Scanned::Failed;
    }
    const auto wholeFile = [&]() {
        if (!device.seek(begin)) {
            return Scanned::Failed;
        }
        const QByteArray bytes = device.readAll();
        if (seen != nullptr) {
            seen->add(bytes);
        }
        decoded = decodeTextLines(bytes);
        return Scanned::Decoded;
    };
    if (startsWith(head, UTF8_MARK) || utf16Form(head)) {
        return wholeFile();
    }
    separator = endsLinesWithCr(QByteArrayView(head)) ? '\r' : '\n';
    QByteArray block;
    if (!readBlock(device, block, blockSize)) {
        return Scanned::Failed;
    }

    // Is the whole text valid UTF-8 with multi-byte characters? Windows-1252
    // text with an umlaut fails at its first umlaut.
    bool multiByte = false;
    bool valid = true;
    QByteArray carried;
    for (;;) {
        if (block.isEmpty()) {
            valid = carried.isEmpty();
            break;
        }
        const QByteArray data = carried.isEmpty() ? block : carried + block;
        qsizetype incomplete = 0;
        if (!isValidUtf8Block(reinterpret_cast<const unsigned char*>(data.constData()), data.size(),
                              multiByte, incomplete)) {
            valid = false;
            break;
        }
        carried = data.right(incomplete);
        if (!readBlock(device, block, blockSize)) {
            return Scanned::Failed;
        }
    }
    if (valid && multiByte) {
        return wholeFile();
    }
    return device.seek(begin) ? Scanned::Windows1252 : Scanned::Failed;
}

// Adds what is left of the device to `seen`; false on a read error.
bool hashRest(QIODevice& device, QByteArray& buffer, ContentHash& seen) {
    for (;;) {
        if (!readBlock(device, buffer, 1 << 20)) {
            return false;
        }
        if (buffer.isEmpty()) {
            return true;
        }
        seen.add(buffer);
    }
}

// Hands the lines of a Windows-1252 file to `takeLine` a block at a time;
// only the unfinished last line of a block is moved, never the whole text.
// Lines end with `separator`, as in splitWindows1252Lines(); every byte read
// goes to `seen` when given.
bool splitRawLines(QIODevice& device, qsizetype blockSize, char separator,
                   const std::function<bool(QByteArrayView)>& takeLine, ContentHash* seen) {
    QByteArray buffer;
    qsizetype held = 0;  // the start of a line whose end is not read yet
    for (;;) {
        if (buffer.size() < held + blockSize) {
            buffer.resize(held + blockSize);
        }
        const qint64 got = device.read(buffer.data() + held, blockSize);
        if (got < 0) {
            return false;
        }
        const bool last = got == 0;
        if (seen != nullptr) {
            seen->add(QByteArrayView(buffer.constData() + held, got));
        }
        const char* data = buffer.constData();
        const qsizetype size = held + got;
        qsizetype start = 0;
        while (start < size) {
            const void* found = std::memchr(data + start, separator, size_t(size - start));
            if (found == nullptr && !last) {
                break;
            }
            const qsizetype end = found != nullptr ? static_cast<const char*>(found) - data : size;
            qsizetype lineEnd = end;
            if (separator == '\n' && lineEnd > start && data[lineEnd - 1] == '\r') {
                --lineEnd;
            }
            if (!takeLine(QByteArrayView(data + start, lineEnd - start))) {
                // The rest of the file counts for `seen` all the same.
                return seen == nullptr || hashRest(device, buffer, *seen);
            }
            start = end + 1;
        }
        if (last) {
            return true;
        }
        held = size - start;
        std::memmove(buffer.data(), data + start, size_t(held));
    }
}

}  // namespace

std::optional<DecodedLines> decodeTextLinesFrom(QIODevice& device, qsizetype blockSize,
                                                ContentHash* seen) {
    blockSize = std::max<qsizetype>(blockSize, 4);
    const qint64 begin = device.pos();
    DecodedLines result;
    char separator = '\n';
    switch (scanEncoding(device, blockSize, begin, result, separator, seen)) {
        case Scanned::Failed:
            return std::nullopt;
        case Scanned::Decoded:
            return result;
        case Scanned::Windows1252:
            break;
    }
    QByteArray block;
    QByteArray pending;
    for (;;) {
        if (!readBlock(device, block, blockSize)) {
            return std::nullopt;
        }
        if (seen != nullptr) {
            seen->add(block);
        }
        const bool last = block.isEmpty();
        pending += block;
        const qsizetype used = splitWindows1252Lines(pending, last, separator, result);
        if (last) {
            break;
        }
        pending.remove(0, used);
    }
    return result;
}

std::optional<TextEncoding> readLinesFrom(QIODevice& device,
                                          const std::function<bool(QByteArrayView)>& takeLine,
                                          DecodedLines& otherEncoding, qsizetype blockSize,
                                          ContentHash* seen) {
    blockSize = std::max<qsizetype>(blockSize, 4);
    const qint64 begin = device.pos();
    char separator = '\n';
    switch (scanEncoding(device, blockSize, begin, otherEncoding, separator, seen)) {
        case Scanned::Failed:
            return std::nullopt;
        case Scanned::Decoded:
            return otherEncoding.encoding;
        case Scanned::Windows1252:
            break;
    }
    if (!splitRawLines(device, blockSize, separator, takeLine, seen)) {
        return std::nullopt;
    }
    return TextEncoding::Windows1252;
}

bool hasControlCharacter(const QString& line) {
    // Counted rather than searched, so that the loop has no early exit and
    // runs over whole blocks of a record at a time.
    const char16_t* units = reinterpret_cast<const char16_t*>(line.constData());
    int controls = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t unit = units[i];
        controls += int(unit < 0x20) | int(char16_t(unit - 0x7F) < 0x21);
    }
    return controls != 0;
}

}  // namespace common
