#include "common/text_decoding.h"

#include <QStringDecoder>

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
// multiByte tells whether any character took more than one byte.
bool isValidUtf8(const QByteArray& bytes, bool& multiByte) {
    multiByte = false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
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
        if (size - i < length) {
            return false;
        }
        if (data[i + 1] < low || data[i + 1] > high) {
            return false;
        }
        for (int k = 2; k < length; ++k) {
            if (data[i + k] < 0x80 || data[i + k] > 0xBF) {
                return false;
            }
        }
        multiByte = true;
        i += length;
    }
    return true;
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
    if (startsWith(bytes, UTF16_LE_MARK) || startsWith(bytes, UTF16_BE_MARK)) {
        return TextEncoding::Utf16;
    }
    bool multiByte = false;
    if (isValidUtf8(bytes, multiByte) && multiByte) {
        return TextEncoding::Utf8;
    }
    return TextEncoding::Windows1252;
}

DecodedLines decodeTextLines(const QByteArray& bytes) {
    DecodedLines result;
    result.encoding = detectEncoding(bytes);
    QString text;
    switch (result.encoding) {
        case TextEncoding::Utf8:
            text = decodeWith(QStringConverter::Utf8, startsWith(bytes, UTF8_MARK)
                                                          ? QByteArrayView(bytes).sliced(3)
                                                          : QByteArrayView(bytes));
            break;
        case TextEncoding::Utf16:
            text = decodeWith(startsWith(bytes, UTF16_LE_MARK) ? QStringConverter::Utf16LE
                                                               : QStringConverter::Utf16BE,
                              QByteArrayView(bytes).sliced(2));
            break;
        case TextEncoding::Windows1252:
            text = decodeWindows1252(bytes);
            break;
    }
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) {
            end = text.size();
        }
        qsizetype lineEnd = end;
        if (lineEnd > start && text[lineEnd - 1] == QLatin1Char('\r')) {
            --lineEnd;
        }
        QString line = text.mid(start, lineEnd - start);
        if (result.encoding != TextEncoding::Windows1252 && replaceUnencodable(line)) {
            result.replacedLines.append(result.lines.size());
        }
        result.lines.append(line);
        start = end + 1;
    }
    return result;
}

bool hasControlCharacter(const QString& line) {
    for (const QChar c : line) {
        const char16_t unit = c.unicode();
        if (unit < 0x20 || (unit >= 0x7F && unit < 0xA0)) {
            return true;
        }
    }
    return false;
}

}  // namespace common
