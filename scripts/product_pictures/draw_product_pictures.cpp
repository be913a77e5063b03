// Draws the product pictures of the product image dialog (dialog 176) as PNG
// files: wall telephones, floor displays and loudspeaker panels, each with
// the product's name. Run through make_product_pictures.sh.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

namespace {

// Every picture is kWidth x kHeight pixels; draw hands the drawing functions only the top kHeight
// - kNameBand = 336 rows, so each drawing must fit there and the name band takes the rest.
constexpr int kWidth = 360;
constexpr int kHeight = 400;
constexpr int kNameBand = 64;  // the name is written below the drawing

// Picks the drawing function in draw; Display and SoundDisplay both go to floorDisplay and differ
// only in its sound flag.
enum class Kind { HandsetPhone, PanelPhone, Display, SoundDisplay, Speaker };

// id becomes the file name (id.png), name is written in the band and, for Speaker, chooses bus
// terminals when it contains "Bus"; accent tints the button, handset, lit display or speaker ring.
struct Product {
    int id;
    const char* name;
    Kind kind;
    QColor accent;
};

const QColor kSteel(0xC9, 0xCE, 0xD3);
const QColor kSteelDark(0x8A, 0x92, 0x9A);
const QColor kOutline(0x3C, 0x44, 0x4C);

// A diagonal gradient from top-left to bottom-right: 18% lighter, the given colour at 55%, then
// 18% darker, so every face looks lit from the top left.
QLinearGradient metal(const QRectF& r, QColor light = kSteel) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, light.lighter(118));
    g.setColorAt(0.55, light);
    g.setColorAt(1, light.darker(118));
    return g;
}

void shadow(QPainter& p, const QRectF& r, qreal radius) {
    for (int i = 6; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 10));
        p.drawRoundedRect(r.translated(i * 0.8, i * 1.2).adjusted(-i * 0.5, -i * 0.5, i * 0.5, i * 0.5), radius, radius);
    }
}

// The shadow is drawn first so the outlined metal face covers its inner part; reversing the order
// would darken the plate itself.
void plate(QPainter& p, const QRectF& r, qreal radius, QColor face = kSteel) {
    shadow(p, r, radius);
    p.setPen(QPen(kOutline, 2));
    p.setBrush(metal(r, face));
    p.drawRoundedRect(r, radius, radius);
}

// A 5 px head lit from the upper left with one diagonal slot.
void screw(QPainter& p, QPointF c) {
    p.setPen(QPen(kOutline, 1.2));
    QRadialGradient g(c - QPointF(1.5, 1.5), 6);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, kSteelDark);
    p.setBrush(g);
    p.drawEllipse(c, 5, 5);
    p.drawLine(c + QPointF(-3, 3), c + QPointF(3, -3));
}

// Holes sit on a square grid whose pitch is 2.6 times the hole radius, kept only within radius of
// the centre; radius 46 and hole 3.2 give step 8.32 and n = 5, an 11 x 11 grid clipped to a disc.
void grille(QPainter& p, QPointF c, qreal radius, qreal hole) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2A, 0x30, 0x36));
    const qreal step = hole * 2.6;
    const int n = static_cast<int>(radius / step);
    for (int i = -n; i <= n; ++i)
        for (int j = -n; j <= n; ++j)
            if ((i * i + j * j) * step * step <= radius * radius) p.drawEllipse(c + QPointF(i * step, j * step), hole, hole);
}

// The face runs from a fixed yellow to the accent, so each product's button shows its own colour.
void bellButton(QPainter& p, QPointF c, qreal r, QColor accent) {
    p.setPen(QPen(kOutline, 2));
    QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.3);
    g.setColorAt(0, QColor(0xFF, 0xE0, 0x60));
    g.setColorAt(1, accent);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // A bell.
    QPainterPath bell;
    // The bell scales with the button: r = 20 gives s = 11, r = 28 gives s = 15.4.
    qreal s = r * 0.55;
    bell.moveTo(c + QPointF(-s, s * 0.55));
    bell.cubicTo(c + QPointF(-s * 0.7, s * 0.2), c + QPointF(-s * 0.75, -s * 0.9), c + QPointF(0, -s * 0.9));
    bell.cubicTo(c + QPointF(s * 0.75, -s * 0.9), c + QPointF(s * 0.7, s * 0.2), c + QPointF(s, s * 0.55));
    bell.closeSubpath();
    p.setBrush(kOutline);
    p.setPen(Qt::NoPen);
    p.drawPath(bell);
    p.drawEllipse(c + QPointF(0, s * 0.75), s * 0.2, s * 0.2);
}

// A 6 px lamp whose highlight is offset up and left, like the screws.
void led(QPainter& p, QPointF c, QColor color) {
    p.setPen(QPen(kOutline, 1.2));
    QRadialGradient g(c - QPointF(2, 2), 8);
    g.setColorAt(0, color.lighter(170));
    g.setColorAt(1, color);
    p.setBrush(g);
    p.drawEllipse(c, 6, 6);
}

// A 190 x 270 plate centred horizontally, 20 px below the area's top, with the handset on its left
// and the keypad on its right.
void handsetPhone(QPainter& p, const QRectF& area, QColor accent) {
    QRectF body(area.center().x() - 95, area.top() + 20, 190, 270);
    plate(p, body, 16);
    // Cradle and handset on the left.
    QRectF handset(body.left() + 22, body.top() + 26, 52, 210);
    QPainterPath h;
    h.addRoundedRect(handset, 24, 24);
    p.setPen(QPen(kOutline, 2));
    QLinearGradient hg(handset.topLeft(), handset.topRight());
    hg.setColorAt(0, accent.lighter(140));
    hg.setColorAt(1, accent.darker(130));
    p.setBrush(hg);
    p.drawPath(h);
    p.setBrush(QColor(0, 0, 0, 60));
    p.setPen(Qt::NoPen);
    // Two 3 x 3 hole patterns, 26 px in from each end of the handset, for earpiece and mouthpiece.
    for (qreal y : {handset.top() + 26, handset.bottom() - 26})
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) p.drawEllipse(QPointF(handset.center().x() + i * 9, y + j * 9), 2.6, 2.6);
    // Curly cord to the body.
    QPainterPath cord;
    QPointF start(handset.center().x(), handset.bottom());
    cord.moveTo(start);
    // Thirty segments move 20 right and 18 down overall while circling with radius 6; t * 24
    // radians gives about 3.8 turns of the coil.
    for (int i = 1; i <= 30; ++i) {
        qreal t = i / 30.0;
        cord.lineTo(start + QPointF(20 * t + 6 * std::sin(t * 24), 18 * t + 6 * std::cos(t * 24)));
    }
    p.setPen(QPen(kOutline, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cord);
    // Keypad on the right.
    QRectF keys(body.left() + 94, body.top() + 70, 80, 120);
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(QColor(0xE8, 0xEB, 0xEE));
    p.drawRoundedRect(keys.adjusted(-6, -6, 6, 6), 8, 8);
    // Key i sits in column i % 3 and row i / 3 at 28 and 30 px pitch, so the string's order is the
    // keypad's reading order, four rows of three.
    const char* labels = "123456789*0#";
    QFont f("DejaVu Sans", 10, QFont::Bold);
    p.setFont(f);
    for (int i = 0; i < 12; ++i) {
        QRectF k(keys.left() + (i % 3) * 28, keys.top() + (i / 3) * 30, 22, 24);
        p.setPen(QPen(kOutline, 1.2));
        p.setBrush(metal(k, QColor(0xF4, 0xF6, 0xF8)));
        p.drawRoundedRect(k, 5, 5);
        p.setPen(kOutline);
        p.drawText(k, Qt::AlignCenter, QString(QChar(labels[i])));
    }
    // An amber and a green lamp above the keypad.
    led(p, QPointF(keys.left() + 14, body.top() + 44), QColor(0xF0, 0xB0, 0x10));
    led(p, QPointF(keys.left() + 40, body.top() + 44), QColor(0x20, 0xB0, 0x40));
    bellButton(p, QPointF(keys.center().x(), body.bottom() - 44), 20, accent);
}

// A 180 x 270 plate with corner screws, a speaker grille, a strip with the two call lamps and a
// larger bell button (radius 28) instead of a handset and keypad.
void panelPhone(QPainter& p, const QRectF& area, QColor accent) {
    QRectF body(area.center().x() - 90, area.top() + 20, 180, 270);
    plate(p, body, 10);
    for (QPointF c : {body.topLeft() + QPointF(14, 14), body.topRight() + QPointF(-14, 14),
                      body.bottomLeft() + QPointF(14, -14), body.bottomRight() + QPointF(-14, -14)})
        screw(p, c);
    grille(p, QPointF(body.center().x(), body.top() + 80), 46, 3.2);
    // Pictograms with their lamps: call registered, call connected.
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(QColor(0xF4, 0xF6, 0xF8));
    QRectF strip(body.left() + 30, body.top() + 146, body.width() - 60, 34);
    p.drawRoundedRect(strip, 6, 6);
    led(p, QPointF(strip.left() + 30, strip.center().y()), QColor(0xF0, 0xB0, 0x10));
    led(p, QPointF(strip.right() - 30, strip.center().y()), QColor(0x20, 0xB0, 0x40));
    bellButton(p, QPointF(body.center().x(), body.bottom() - 56), 28, accent);
}

void floorDisplay(QPainter& p, const QRectF& area, QColor accent, bool sound) {
    // The sound variant is taller and starts higher so a grille fits below the screen; both stay
    // inside the 336 rows (14 + 280 = 294, 46 + 216 = 262).
    QRectF body(area.center().x() - 80, area.top() + (sound ? 14 : 46), 160, sound ? 280 : 216);
    plate(p, body, 8);
    for (QPointF c : {body.topLeft() + QPointF(14, 14), body.topRight() + QPointF(-14, 14),
                      body.bottomLeft() + QPointF(14, -14), body.bottomRight() + QPointF(-14, -14)})
        screw(p, c);
    // The screen leaves 22 px on each side: 116 x 150 on the 160 px plate.
    QRectF screen(body.left() + 22, body.top() + 34, body.width() - 44, 150);
    p.setPen(QPen(kOutline, 2));
    p.setBrush(QColor(0x10, 0x14, 0x18));
    p.drawRoundedRect(screen, 6, 6);
    // Direction arrow and floor number, lit in the accent colour.
    QColor lit = accent;
    p.setPen(Qt::NoPen);
    p.setBrush(lit);
    QPainterPath arrow;
    // The arrow's tip is 16 px below the screen's top; its head is 44 px wide and 26 deep, its
    // shaft 16 wide reaching 44 down.
    QPointF a(screen.center().x(), screen.top() + 16);
    arrow.moveTo(a);
    arrow.lineTo(a + QPointF(22, 26));
    arrow.lineTo(a + QPointF(8, 26));
    arrow.lineTo(a + QPointF(8, 44));
    arrow.lineTo(a + QPointF(-8, 44));
    arrow.lineTo(a + QPointF(-8, 26));
    arrow.lineTo(a + QPointF(-22, 26));
    arrow.closeSubpath();
    p.drawPath(arrow);
    // A dot-matrix "12".
    static const char* digits[2][7] = {{"00100", "01100", "00100", "00100", "00100", "00100", "01110"},
                                       {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}};
    for (int d = 0; d < 2; ++d)
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                // Dots are 8 px apart and the second digit starts 52 px right of the first; their
                // centres span centre - 46 to centre + 38, inside the 116 px screen.
                QPointF c(screen.center().x() - 46 + d * 52 + col * 8, screen.top() + 76 + row * 8);
                p.setBrush(digits[d][row][col] == '1' ? lit : QColor(0x26, 0x2C, 0x32));
                p.drawEllipse(c, 3, 3);
            }
    if (sound) grille(p, QPointF(body.center().x(), body.bottom() - 56), 28, 2.8);
}

// A 240 px square plate with corner screws, a rimmed round grille ringed in the accent colour and
// a terminal block below.
void speakerPanel(QPainter& p, const QRectF& area, QColor accent, bool bus) {
    QRectF body(area.center().x() - 120, area.top() + 30, 240, 240);
    plate(p, body, 12);
    for (QPointF c : {body.topLeft() + QPointF(16, 16), body.topRight() + QPointF(-16, 16),
                      body.bottomLeft() + QPointF(16, -16), body.bottomRight() + QPointF(-16, -16)})
        screw(p, c);
    QPointF c = body.center() - QPointF(0, 10);
    p.setPen(QPen(kOutline, 2));
    QRadialGradient rim(c, 92);
    rim.setColorAt(0.8, kSteel);
    rim.setColorAt(1, kSteelDark);
    p.setBrush(rim);
    p.drawEllipse(c, 88, 88);
    grille(p, c, 74, 3.4);
    p.setPen(QPen(accent, 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 82, 82);
    // The terminal block at the bottom: inputs, or the two bus wires.
    QRectF terminals(body.center().x() - 50, body.bottom() - 30, 100, 18);
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(bus ? accent.lighter(130) : QColor(0x3A, 0x8A, 0x3A));
    p.drawRoundedRect(terminals, 3, 3);
    // A bus panel gets two terminal screws on an accent-tinted block, any other eight on a green
    // one.
    int n = bus ? 2 : 8;
    for (int i = 0; i < n; ++i) {
        // Screws are centred in n equal slots: on the 100 px block with n = 2 they fall 25 and 75
        // px from its left edge.
        qreal x = terminals.left() + (i + 0.5) * terminals.width() / n;
        screw(p, QPointF(x, terminals.center().y()));
    }
}

// Renders one product on a white ground, adds a separator line and the centred name in the bottom
// band, and writes DIRECTORY/id.png.
void draw(const Product& product, const QString& directory) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRectF area(0, 0, kWidth, kHeight - kNameBand);
    switch (product.kind) {
        case Kind::HandsetPhone: handsetPhone(p, area, product.accent); break;
        case Kind::PanelPhone: panelPhone(p, area, product.accent); break;
        case Kind::Display: floorDisplay(p, area, product.accent, false); break;
        case Kind::SoundDisplay: floorDisplay(p, area, product.accent, true); break;
        // The bus variant is chosen from the product's name, by a case-sensitive match on "Bus".
        case Kind::Speaker: speakerPanel(p, area, product.accent, QString(product.name).contains("Bus")); break;
    }
    QRectF band(0, kHeight - kNameBand, kWidth, kNameBand);
    p.setPen(QPen(product.accent.darker(110), 3));
    p.drawLine(QPointF(60, band.top() + 6), QPointF(kWidth - 60, band.top() + 6));
    p.setPen(kOutline);
    p.setFont(QFont("DejaVu Sans", 17, QFont::Bold));
    p.drawText(band.adjusted(0, 10, 0, 0), Qt::AlignHCenter | Qt::AlignVCenter, product.name);
    // Painting on the image is finished before the image is written.
    p.end();
    QString file = directory + "/" + QString::number(product.id) + ".png";
    // A failed write ends the whole program with status 1, so products later in the list are not
    // drawn.
    if (!image.save(file, "PNG")) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(file));
        std::exit(1);
    }
}

}  // namespace

// Takes exactly one argument, the output directory, which mkpath creates along with any missing
// parents before drawing.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_product_pictures DIRECTORY\n");
        return 2;
    }
    QDir().mkpath(argv[1]);
    // Each id is the picture's file name; the pictures are drawn in this list's order, not in id
    // order.
    const Product products[] = {
        {178, "Vokara Alto", Kind::HandsetPhone, QColor(0xD0, 0x3A, 0x2F)},
        {179, "Vokara Basso", Kind::HandsetPhone, QColor(0x2F, 0x5F, 0xB0)},
        {177, "Vokara Duo", Kind::PanelPhone, QColor(0xE0, 0x8A, 0x10)},
        {180, "Vokara Ensa", Kind::PanelPhone, QColor(0x2E, 0x8B, 0x57)},
        {181, "Pavo1", Kind::Display, QColor(0xFF, 0x5A, 0x20)},
        {194, "Pavo2", Kind::SoundDisplay, QColor(0x30, 0xC0, 0xFF)},
        {175, "Cantor", Kind::Speaker, QColor(0x6A, 0x4C, 0xB0)},
        {195, "Cantor Bus", Kind::Speaker, QColor(0xB0, 0x3A, 0x80)},
    };
    for (const auto& product : products) draw(product, argv[1]);
    return 0;
}
