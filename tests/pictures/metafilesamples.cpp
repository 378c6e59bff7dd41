// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturesamples.h"

#include <QtEndian>

namespace samples {

namespace {

// Assembles two-colour WMF and EMF pictures in memory, the left half red and the right half blue
// over the given width and height. Every number goes out little-endian through put; wmfRecord and
// emfRecord prefix each record with its size and its function or type, and wmf and emf then add
// headers whose size fields are computed from the finished record list.
template<typename T>
void put(QByteArray &b, T v)
{
    char raw[sizeof(T)];
    qToLittleEndian(v, raw);
    b.append(raw, sizeof(T));
}

// A WMF record: size in 16-bit words, function number, parameters.
QByteArray wmfRecord(quint16 function, const QByteArray &params)
{
    QByteArray r;
    // Size counts 16-bit words, including the 4-byte size and 2-byte function, hence the 3;
    // SETWINDOWORG's two shorts give 5 words, 10 bytes.
    put<quint32>(r, quint32(3 + params.size() / 2));
    put<quint16>(r, function);
    return r + params;
}

QByteArray shorts(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        put<qint16>(b, qint16(v));
    return b;
}

QByteArray wmfBrush(quint32 colorref)
{
    QByteArray p = shorts({0}); // BS_SOLID
    put<quint32>(p, colorref);
    return wmfRecord(0x02FC, p + shorts({0}));
}

QByteArray emfRecord(quint32 type, const QByteArray &params)
{
    QByteArray r;
    put<quint32>(r, type);
    // EMF sizes are in bytes and include the 8-byte type and size fields, so a four-long RECTANGLE
    // record is 24 bytes.
    put<quint32>(r, quint32(8 + params.size()));
    return r + params;
}

QByteArray longs(std::initializer_list<qint64> values)
{
    QByteArray b;
    for (qint64 v : values)
        put<quint32>(b, quint32(v));
    return b;
}

} // namespace

QByteArray wmf(int width, int height)
{
    QByteArray records;
    records += wmfRecord(0x020B, shorts({0, 0}));              // SETWINDOWORG
    records += wmfRecord(0x020C, shorts({height, width}));     // SETWINDOWEXT
    records += wmfRecord(0x02FA, shorts({5, 0, 0, 0, 0}));     // CREATEPENINDIRECT, PS_NULL
    records += wmfRecord(0x012D, shorts({0}));                 // SELECTOBJECT
    records += wmfBrush(0x0000FF);                             // red
    records += wmfRecord(0x012D, shorts({1}));
    records += wmfRecord(0x041B, shorts({height, width / 2, 0, 0})); // RECTANGLE b r t l
    records += wmfRecord(0x01F0, shorts({1}));                 // DELETEOBJECT
    records += wmfBrush(0xFF0000);                             // blue
    records += wmfRecord(0x012D, shorts({1}));
    records += wmfRecord(0x041B, shorts({height, width, 0, width / 2}));
    records += wmfRecord(0x0000, {});                          // end
    QByteArray header;
    put<quint16>(header, 1);
    put<quint16>(header, 9);
    put<quint16>(header, 0x300);
    // The header itself is 18 bytes, 9 words, so this is the length in words of everything after
    // the placeable header.
    put<quint32>(header, quint32(9 + records.size() / 2));
    put<quint16>(header, 2);
    put<quint32>(header, 8);
    put<quint16>(header, 0);
    QByteArray placeable;
    put<quint32>(placeable, 0x9AC6CDD7);
    placeable += shorts({0, 0, 0, width, height, 96});
    put<quint32>(placeable, 0);
    quint16 checksum = 0;
    // The checksum is the XOR of the first ten 16-bit words of the placeable header, everything
    // written before the checksum itself.
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<quint16>(placeable.constData() + 2 * i);
    put<quint16>(placeable, checksum);
    return placeable + header + records;
}

QByteArray emf(int width, int height)
{
    QByteArray records;
    records += emfRecord(37, longs({0x80000008}));                  // SELECTOBJECT NULL_PEN
    records += emfRecord(39, longs({1, 0, 0x0000FF, 0}));           // CREATEBRUSHINDIRECT red
    records += emfRecord(37, longs({1}));
    records += emfRecord(43, longs({0, 0, width / 2, height}));     // RECTANGLE
    records += emfRecord(40, longs({1}));                           // DELETEOBJECT
    records += emfRecord(39, longs({1, 0, 0xFF0000, 0}));           // blue
    records += emfRecord(37, longs({1}));
    records += emfRecord(43, longs({width / 2, 0, width, height}));
    records += emfRecord(14, longs({0, 16, 20}));                   // EOF
    // Pixels at 96 per inch become hundredths of a millimetre at 2540 per inch: width 64 gives
    // 162560 / 96 = 1693.
    const qint64 frameW = qint64(width) * 2540 / 96;
    const qint64 frameH = qint64(height) * 2540 / 96;
    // 88 is the header record's own size: 8 bytes of type and size, twelve longs, two shorts and
    // seven longs; the 10 matches the header plus the nine records above.
    QByteArray header = longs({0, 0, width - 1, height - 1, 0, 0, frameW, frameH, 0x464D4520,
                               0x10000, 88 + records.size(), 10});
    put<quint16>(header, 2);
    put<quint16>(header, 0);
    header += longs({0, 0, 0, 1000, 1000, 265, 265});
    return emfRecord(1, header) + records;
}

} // namespace samples
