// SPDX-License-Identifier: GPL-3.0-or-later
// samepicture <committed.png> <regenerated.png>: exit status 0 when both files hold the same
// picture, pixel for pixel, to within one step of the generator's even colour levels (two
// levels) in fewer than 1 % of the pixels. Processors differ in the last bit of Qt's
// antialiasing at the edges of some shapes, so the generator's files cannot be the same byte for
// byte on every machine; a picture drawn differently differs far more than that.
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: samepicture <committed.png> <regenerated.png>\n");
        return 2;
    }
    const QImage a = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    const QImage b = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_ARGB32);
    if (a.isNull() || b.isNull() || a.size() != b.size()) {
        std::fprintf(stderr, "%s and %s are not pictures of one size\n", argv[1], argv[2]);
        return 1;
    }
    qint64 differing = 0;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max(
                {std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                 std::abs(qBlue(pa[x]) - qBlue(pb[x])), std::abs(qAlpha(pa[x]) - qAlpha(pb[x]))});
            differing += d > 0;
            largest = std::max(largest, d);
        }
    }
    const qint64 pixels = qint64(a.width()) * a.height();
    std::printf("%s: %lld of %lld pixels differ, by %d levels at the most\n", argv[2],
                static_cast<long long>(differing), static_cast<long long>(pixels), largest);
    return largest <= 2 && differing * 100 < pixels ? 0 : 1;
}
