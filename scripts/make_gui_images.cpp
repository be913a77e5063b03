// Draws the program's own pictures: the application icon (icons/128.png),
// the status LED strip (bitmaps/135.png: sixteen-pixel lamps side by side on
// magenta, the transparent colour), the About logo (bitmaps/158.png) and the
// Corno, Basso, Alto, Duo and Ensa pages' headers (bitmaps/224.png, 166.png, 173.png, 167.png,
// 170.png) and the Pavo1 page's (bitmaps/174.png).
// Built and run by scripts/make_gui_images; the PNGs are kept in git.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>
#include <cstring>

namespace {

// Drawn on a 128 grid, scaled to size: icons/128.png and the desktop's theme
// sizes, packaging/icons/N.png (packaging/vokarapro.svg is the same drawing
// for the desktop's scalable icon).
QImage appIconOfSize(int size) {
    const int s = 128;
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 128.0, size / 128.0);
    // Rounded tile.
    QLinearGradient bg(0, 0, 0, s);
    bg.setColorAt(0, QColor(0x2f, 0x6f, 0xb5));
    bg.setColorAt(1, QColor(0x17, 0x3f, 0x73));
    p.setPen(QPen(QColor(0x12, 0x33, 0x5e), 2));
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(5, 5, s - 10, s - 10), 22, 22);
    // Lift doors in their frame.
    QRectF frame(28, 40, 72, 72);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0e, 0x2a, 0x4d));
    p.drawRoundedRect(frame, 4, 4);
    QLinearGradient steel(0, 0, 36, 0);
    steel.setColorAt(0, QColor(0xe9, 0xee, 0xf3));
    steel.setColorAt(1, QColor(0xb8, 0xc3, 0xcf));
    p.setBrush(steel);
    p.drawRect(QRectF(33, 45, 30, 67));
    p.save();
    p.translate(128, 0);
    p.scale(-1, 1);
    p.drawRect(QRectF(33, 45, 30, 67));
    p.restore();
    p.setPen(QPen(QColor(0x0e, 0x2a, 0x4d), 2));
    p.drawLine(QPointF(64, 45), QPointF(64, 112));
    // Floor indicator above the doors: a lit up arrow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0e, 0x2a, 0x4d));
    p.drawRoundedRect(QRectF(46, 16, 36, 18), 5, 5);
    QPainterPath arrow;
    arrow.moveTo(64, 19);
    arrow.lineTo(73, 31);
    arrow.lineTo(55, 31);
    arrow.closeSubpath();
    p.setBrush(QColor(0x5d, 0xe0, 0x7a));
    p.drawPath(arrow);
    return img;
}

template <int Size>
QImage appIcon() {
    return appIconOfSize(Size);
}

// One lamp: a shaded disc. `lit` lamps get a glow and a bright highlight.
void lamp(QPainter& p, int x, QColor colour, bool lit) {
    QRectF disc(x + 2.0, 2.0, 12.0, 12.0);
    QRadialGradient g(disc.center() + QPointF(-1.5, -2.0), 7.5);
    g.setColorAt(0, lit ? colour.lighter(170) : colour.lighter(125));
    g.setColorAt(0.55, lit ? colour : colour.darker(115));
    g.setColorAt(1, lit ? colour.darker(140) : colour.darker(170));
    p.setPen(QPen(colour.darker(lit ? 210 : 240), 1.0));
    p.setBrush(g);
    p.drawEllipse(disc);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, lit ? 200 : 90));
    p.drawEllipse(QRectF(x + 5.0, 4.0, 4.5, 3.0));
}

// Index: 0 off, 1 dim red, 2 red (error), 3 dim green, 4 green (connected,
// transferring), 5 dim amber, 6 amber (working), 7 blue.
QImage ledStrip() {
    struct Lamp {
        QColor colour;
        bool lit;
    };
    const Lamp lamps[] = {
        {QColor(0x9a, 0x9f, 0xa6), false}, {QColor(0xb0, 0x3a, 0x30), false}, {QColor(0xe8, 0x2c, 0x1e), true},
        {QColor(0x3a, 0x8a, 0x44), false}, {QColor(0x2e, 0xc8, 0x4a), true},  {QColor(0xb8, 0x8a, 0x2a), false},
        {QColor(0xff, 0xb0, 0x1c), true},  {QColor(0x2a, 0x7c, 0xe8), true},
    };
    const int n = sizeof lamps / sizeof lamps[0];
    QImage art(16 * n, 16, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < n; ++i) lamp(p, 16 * i, lamps[i].colour, lamps[i].lit);
    }
    // Magenta marks what is not drawn; edge pixels are settled against a
    // light dialog grey so no pink fringe shows after keying.
    QImage out(art.size(), QImage::Format_RGB32);
    const QColor backdrop(0xef, 0xef, 0xef);
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x) {
            QColor c = QColor::fromRgba(art.pixel(x, y));
            const double a = c.alphaF();
            if (a < 0.35) {
                out.setPixel(x, y, qRgb(255, 0, 255));
                continue;
            }
            out.setPixel(x, y, qRgb(int(c.red() * a + backdrop.red() * (1 - a)),
                                    int(c.green() * a + backdrop.green() * (1 - a)),
                                    int(c.blue() * a + backdrop.blue() * (1 - a))));
        }
    return out;
}

QImage logo() {
    QImage img(236, 64, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Three rising bars: floors.
    const QColor blue(0x23, 0x5a, 0x9c);
    for (int i = 0; i < 3; ++i) {
        QLinearGradient g(0, 0, 0, 64);
        g.setColorAt(0, blue.lighter(130 - 10 * i));
        g.setColorAt(1, blue.darker(110 + 10 * i));
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        const double h = 22 + 12 * i;
        p.drawRoundedRect(QRectF(4 + 13 * i, 50 - h, 10, h), 2, 2);
    }
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(blue.darker(120));
    p.drawText(QRectF(48, 6, 170, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vokara"));
    const int w = QFontMetrics(f).horizontalAdvance(QStringLiteral("Vokara"));
    p.setPen(QColor(0xe0, 0x7b, 0x1a));
    p.drawText(QRectF(48 + w, 6, 170, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pro"));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(QColor(0x55, 0x5d, 0x66));
    p.drawText(QRectF(49, 42, 170, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lift product configuration"));
    return img;
}

// A telephone page's header: the telephone's front plate (speaker grille,
// alarm button, a signal mark where it sends SMS messages) and the product's
// name, on a transparent ground. 100 x 24 dialog units at the front end's
// default font: 175 x 42 pixels, shown unscaled there.
struct TelephoneHeader {
    QString model;    // "Corno"
    QString tagline;  // what it is
    QColor accent;
    bool sms;
};

QImage telephoneHeader(const TelephoneHeader& t) {
    const int w = 175, h = 42;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor outline(0x3c, 0x44, 0x4c);
    const QColor accent = t.accent;
    // The front plate.
    const QRectF body(2.5, 2.5, 29, 37);
    QLinearGradient steel(body.topLeft(), body.bottomRight());
    steel.setColorAt(0, QColor(0xe6, 0xe9, 0xec));
    steel.setColorAt(0.55, QColor(0xc9, 0xce, 0xd3));
    steel.setColorAt(1, QColor(0xa8, 0xaf, 0xb6));
    p.setPen(QPen(outline, 1.2));
    p.setBrush(steel);
    p.drawRoundedRect(body, 4, 4);
    // Speaker grille.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2a, 0x30, 0x36));
    const QPointF grille(body.center().x(), body.top() + 11.5);
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j)
            if (i * i + j * j <= 10) p.drawEllipse(grille + QPointF(i * 2.4, j * 2.4), 0.75, 0.75);
    // Alarm button with its bell.
    const QPointF button(body.center().x(), body.bottom() - 9);
    QRadialGradient face(button - QPointF(2, 2), 8);
    face.setColorAt(0, QColor(0xff, 0xe0, 0x60));
    face.setColorAt(1, QColor(0xf0, 0xb0, 0x10));
    p.setPen(QPen(outline, 1.0));
    p.setBrush(face);
    p.drawEllipse(button, 6, 6);
    QPainterPath bell;
    const double b = 3.2;
    bell.moveTo(button + QPointF(-b, b * 0.55));
    bell.cubicTo(button + QPointF(-b * 0.7, b * 0.2), button + QPointF(-b * 0.75, -b * 0.9), button + QPointF(0, -b * 0.9));
    bell.cubicTo(button + QPointF(b * 0.75, -b * 0.9), button + QPointF(b * 0.7, b * 0.2), button + QPointF(b, b * 0.55));
    bell.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(outline);
    p.drawPath(bell);
    p.drawEllipse(button + QPointF(0, b * 0.8), 0.7, 0.7);
    // Signal bars beside the plate's top corner: the telephone's SMS.
    p.setBrush(accent);
    for (int i = 0; i < (t.sms ? 3 : 0); ++i) {
        const double bh = 3 + 2.5 * i;
        p.drawRoundedRect(QRectF(34 + 3.2 * i, 11 - bh, 2.2, bh), 0.6, 0.6);
    }
    // The name, the model in the accent colour, and what it is.
    const double x = 46;
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setBold(true);
    for (int px = 17; px > 10; --px) {
        name.setPixelSize(px);
        if (QFontMetrics(name).horizontalAdvance(QStringLiteral("Vokara ") + t.model) <= w - x - 3) break;
    }
    p.setFont(name);
    p.setPen(outline);
    p.drawText(QRectF(x, 3, w - x, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vokara"));
    const int vokara = QFontMetrics(name).horizontalAdvance(QStringLiteral("Vokara "));
    p.setPen(accent);
    p.drawText(QRectF(x + vokara, 3, w - x - vokara, 22), Qt::AlignLeft | Qt::AlignVCenter, t.model);
    p.setPen(QPen(accent, 1.5));
    p.drawLine(QPointF(x + 1, 26.5), QPointF(w - 3, 26.5));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(10);
    p.setFont(small);
    p.setPen(QColor(0x55, 0x5d, 0x66));
    p.drawText(QRectF(x + 1, 28, w - x - 1, 13), Qt::AlignLeft | Qt::AlignVCenter, t.tagline);
    return img;
}

QImage cornoHeader() {
    return telephoneHeader({QStringLiteral("Corno"), QStringLiteral("Lift telephone with SMS"), QColor(0x1f, 0x8a, 0x8f), true});
}

QImage altoHeader() {
    return telephoneHeader({QStringLiteral("Alto"), QStringLiteral("Lift emergency phone"), QColor(0x2f, 0x6a, 0xb0), false});
}

QImage duoHeader() {
    return telephoneHeader({QStringLiteral("Duo"), QStringLiteral("Lift telephone via modem"), QColor(0x6a, 0x3d, 0x9a), false});
}

QImage ensaHeader() {
    return telephoneHeader({QStringLiteral("Ensa"), QStringLiteral("Lift alarm telephone"), QColor(0x2e, 0x7d, 0x32), false});
}

QImage bassoHeader() {
    return telephoneHeader({QStringLiteral("Basso"), QStringLiteral("Lift service telephone"), QColor(0xb5, 0x5a, 0x1c), false});
}

// A floor display page's header: the display's face (a two-character floor
// name in amber dots with an arrow) and the product's name, on a transparent
// ground, the size of the telephone headers.
QImage displayHeader(const QString& model, const QString& tagline, const QColor& accent) {
    const int w = 175, h = 42;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor outline(0x3c, 0x44, 0x4c);
    const QRectF face(2.5, 4.5, 38, 33);
    QLinearGradient steel(face.topLeft(), face.bottomRight());
    steel.setColorAt(0, QColor(0xe6, 0xe9, 0xec));
    steel.setColorAt(1, QColor(0xa8, 0xaf, 0xb6));
    p.setPen(QPen(outline, 1.2));
    p.setBrush(steel);
    p.drawRoundedRect(face, 3, 3);
    const QRectF glass = face.adjusted(4, 4, -4, -4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1a, 0x1d, 0x21));
    p.drawRoundedRect(glass, 1.5, 1.5);
    // "1" and "2" in 3 x 5 dots, an up arrow beside them.
    static const char* const kDigits[2][5] = {{".#.", "##.", ".#.", ".#.", "###"}, {"##.", "..#", ".#.", "#..", "###"}};
    const QColor amber(0xff, 0xa8, 0x1e);
    p.setBrush(amber);
    for (int d = 0; d < 2; ++d)
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (kDigits[d][row][col] == '#')
                    p.drawEllipse(QPointF(glass.left() + 4 + d * 9 + col * 2.6, glass.top() + 6 + row * 3.2), 0.95, 0.95);
    QPainterPath arrow;
    const double ax = glass.right() - 6, ay = glass.top() + 6;
    arrow.moveTo(ax, ay - 2);
    arrow.lineTo(ax + 3.5, ay + 3);
    arrow.lineTo(ax - 3.5, ay + 3);
    arrow.closeSubpath();
    p.setBrush(QColor(0x5d, 0xe0, 0x7a));
    p.drawPath(arrow);
    const double x = 48;
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setBold(true);
    name.setPixelSize(17);
    p.setFont(name);
    p.setPen(accent);
    p.drawText(QRectF(x, 3, w - x, 22), Qt::AlignLeft | Qt::AlignVCenter, model);
    p.setPen(QPen(accent, 1.5));
    p.drawLine(QPointF(x + 1, 26.5), QPointF(w - 3, 26.5));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(10);
    p.setFont(small);
    p.setPen(QColor(0x55, 0x5d, 0x66));
    p.drawText(QRectF(x + 1, 28, w - x - 1, 13), Qt::AlignLeft | Qt::AlignVCenter, tagline);
    return img;
}

QImage pavo1Header() {
    return displayHeader(QStringLiteral("Pavo1"), QStringLiteral("Lift floor display"), QColor(0xc2, 0x4e, 0x1b));
}

bool save(const QImage& img, const char* path) {
    if (img.save(QString::fromLocal8Bit(path), "PNG")) return true;
    std::fprintf(stderr, "cannot write %s\n", path);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_gui_images RESOURCE_DIR [PICTURE...]  (PICTURE: icons/128, bitmaps/135, ...)\n");
        return 2;
    }
    const struct {
        const char* name;
        QImage (*draw)();
    } pictures[] = {
        // The icon in the desktop's theme sizes, installed by the packaging, not embedded.
        {"../packaging/icons/16", appIcon<16>}, {"../packaging/icons/22", appIcon<22>},
        {"../packaging/icons/24", appIcon<24>}, {"../packaging/icons/32", appIcon<32>},
        {"../packaging/icons/48", appIcon<48>}, {"../packaging/icons/64", appIcon<64>},
        {"../packaging/icons/256", appIcon<256>}, {"../packaging/icons/512", appIcon<512>},
        {"icons/128", appIcon<128>}, {"bitmaps/135", ledStrip}, {"bitmaps/158", logo}, {"bitmaps/224", cornoHeader},
        {"bitmaps/166", bassoHeader}, {"bitmaps/173", altoHeader},
        {"bitmaps/167", duoHeader}, {"bitmaps/174", pavo1Header}, {"bitmaps/170", ensaHeader},
    };
    // Only the pictures named, all without names: a picture redrawn
    // needlessly changes its bytes in git.
    auto wanted = [&](const char* name) {
        if (argc == 2) return true;
        for (int i = 2; i < argc; ++i)
            if (std::strcmp(argv[i], name) == 0) return true;
        return false;
    };
    for (int i = 2; i < argc; ++i) {
        bool known = false;
        for (const auto& picture : pictures) known = known || std::strcmp(argv[i], picture.name) == 0;
        if (!known) {
            std::fprintf(stderr, "make_gui_images: no picture %s\n", argv[i]);
            return 2;
        }
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (const auto& picture : pictures)
        if (wanted(picture.name)) {
            const QString path = dir + "/" + picture.name + ".png";
            if (save(picture.draw(), path.toLocal8Bit().constData()))
                std::printf("wrote resources/%s.png\n", picture.name);
            else
                ok = false;
        }
    return ok ? 0 : 1;
}
