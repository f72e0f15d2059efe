#include "common/windows1252.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace common {
namespace {

// 0x80-0x9F, the only range where Windows-1252 differs from Latin-1. The five
// unassigned bytes map to the C1 control of the same value, as most decoders do.
constexpr std::array<char16_t, 32> HIGH_CONTROLS = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int byteFor(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return unit;
    }
    for (int i = 0; i < int(HIGH_CONTROLS.size()); ++i) {
        if (HIGH_CONTROLS[i] == unit) {
            return 0x80 + i;
        }
    }
    return -1;
}

// Every byte's character, made once from the two rules above: one table
// look-up per byte, with no general converter in between.
constexpr std::array<char16_t, 256> DECODING_TABLE = [] {
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        table[byte] = byte >= 0x80 && byte < 0xA0 ? HIGH_CONTROLS[byte - 0x80] : char16_t(byte);
    }
    return table;
}();

constexpr bool isUnassigned(char16_t unit) {
    return unit == 0x81 || unit == 0x8D || unit == 0x8F || unit == 0x90 || unit == 0x9D;
}

}  // namespace

QString decodeWindows1252(QByteArrayView bytes, bool& hasControl) {
    // Latin-1 is right for every byte but 0x80-0x9F, and Qt converts it in
    // bulk; the few bytes of that range, where there are any, come from the
    // table. The check has no early exit, so that it runs over whole blocks.
    QString text = QString::fromLatin1(bytes.data(), bytes.size());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    int differing = 0;
    int control = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char byte = in[i];
        differing |= int((unsigned char)(byte - 0x80) < 0x20);
        control |= int(byte < 0x20) | int(byte == 0x7F);
    }
    if (differing != 0) {
        char16_t* units = reinterpret_cast<char16_t*>(text.data());
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            units[i] = DECODING_TABLE[in[i]];
            control |= int(isUnassigned(units[i]));
        }
    }
    hasControl = control != 0;
    return text;
}

char16_t windows1252Character(unsigned char byte) {
    return DECODING_TABLE[byte];
}

namespace {

// Eight bytes at a time: whether any of them is below 0x20, is 0x7F or
// lies in 0x80-0x9F, where the five unassigned bytes are. Without its high
// bit a byte is below 0x20 for 0x00-0x1F and 0x80-0x9F alike, and 0x7F for
// 0x7F and 0xFF; what is added to it then carries into no other byte.
constexpr quint64 ONES = 0x0101010101010101ULL;
constexpr quint64 HIGH_BITS = 0x8080808080808080ULL;

constexpr quint64 suspicious(quint64 word) {
    const quint64 low = word & ~HIGH_BITS;
    const quint64 below0x20 = ~(low + ONES * 0x60);
    const quint64 is0x7F = (low + ONES) & ~word;
    return (below0x20 | is0x7F) & HIGH_BITS;
}

// Whether any of the `size` bytes at `data` is suspicious() in the sense
// above. Sixteen bytes at a time where the processor has the instructions
// for it (the same test: a byte without its high bit below 0x20, or 0x7F),
// two such pieces looked at side by side so that neither waits for the
// other, and the last sixteen read again over the ones before them rather
// than one by one.
bool anySuspicious(const char* data, qsizetype size) {
    qsizetype i = 0;
#if defined(__SSE2__)
    if (size >= 16) {
        const __m128i noHighBit = _mm_set1_epi8(0x7F);
        const __m128i blank = _mm_set1_epi8(0x20);
        const auto found = [&](const char* at) {
            const __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            return _mm_or_si128(_mm_cmplt_epi8(_mm_and_si128(piece, noHighBit), blank),
                                _mm_cmpeq_epi8(piece, noHighBit));
        };
        __m128i seen = _mm_setzero_si128();
        for (; i + 32 <= size; i += 32) {
            seen = _mm_or_si128(seen, _mm_or_si128(found(data + i), found(data + i + 16)));
        }
        if (i + 16 <= size) {
            seen = _mm_or_si128(seen, found(data + i));
            i += 16;
        }
        if (i < size) {
            seen = _mm_or_si128(seen, found(data + size - 16));
        }
        return _mm_movemask_epi8(seen) != 0;
    }
#endif
    quint64 seen = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word = 0;
        std::memcpy(&word, data + i, 8);
        seen |= suspicious(word);
    }
    if (i < size) {
        // The last few bytes, padded with letters.
        quint64 word = ONES * 'a';
        std::memcpy(&word, data + i, size_t(size - i));
        seen |= suspicious(word);
    }
    return seen != 0;
}

}  // namespace

bool hasControlByte(QByteArrayView bytes) {
    static constexpr std::array<bool, 256> CONTROL = [] {
        std::array<bool, 256> table{};
        for (int byte = 0; byte < 256; ++byte) {
            table[byte] = byte < 0x20 || byte == 0x7F || isUnassigned(char16_t(byte));
        }
        return table;
    }();
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    if (!anySuspicious(data, size)) {
        return false;
    }
    for (qsizetype k = 0; k < size; ++k) {
        if (CONTROL[static_cast<unsigned char>(data[k])]) {
            return true;
        }
    }
    return false;
}

QString decodeWindows1252(QByteArrayView bytes) {
    bool hasControl = false;
    return decodeWindows1252(bytes, hasControl);
}

qsizetype encodeWindows1252Into(QStringView text, char* out) {
    const char16_t* units = reinterpret_cast<const char16_t*>(text.data());
    // The usual line is plain Latin-1 without control characters: one pass
    // without early exit tells, and the bytes are then its units.
    int unusual = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = units[i];
        unusual |= int(unit > 0xFF) | int(char16_t(unit - 0x80) < 0x20) | int(unit == u'\n');
        out[i] = char(unit);
    }
    if (unusual == 0) {
        return -1;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = units[i];
        const int byte = unit == u'\n' ? -1 : byteFor(unit);
        if (byte < 0) {
            return i;
        }
        out[i] = char(byte);
    }
    return -1;
}

QByteArray encodeWindows1252(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            out[i] = char(unit);
        } else {
            const int byte = byteFor(unit);
            out[i] = char(byte < 0 ? '?' : byte);
        }
    }
    return bytes;
}

QChar firstUnencodable(const QString& text) {
    for (const QChar c : text) {
        if (byteFor(c.unicode()) < 0) {
            return c;
        }
    }
    return QChar();
}

bool canEncodeWindows1252(const QString& text) {
    return firstUnencodable(text).isNull();
}

QString characterAt(const QString& text, qsizetype position) {
    const bool pair = text[position].isHighSurrogate() && position + 1 < text.size() &&
                      text[position + 1].isLowSurrogate();
    return text.mid(position, pair ? 2 : 1);
}

QString firstCharacterOutsideWindows1252(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (byteFor(unit) < 0 || isUnassigned(unit)) {
            return characterAt(text, i);
        }
    }
    return QString();
}

bool fitsWindows1252(const QString& text) {
    return firstCharacterOutsideWindows1252(text).isEmpty();
}

}  // namespace common
