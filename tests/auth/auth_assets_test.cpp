// The logo and partner marks under resources/images are drawn by this tool:
//   CORVANTA_WRITE_AUTH_ASSETS=<repo>/resources/images tests_auth --gtest_filter='AuthAssets.*'
// Without the variable it checks that the committed images load.
#include "app/auth/partners_carousel.h"
#include "app/widgets/auth/auth_form_controls.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

namespace {
QImage drawLogo(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before painting or the corners
    // outside the mark would show noise.
    img.fill(Qt::transparent);
    QPainter p(&img);
    paintCorvantaLogoMark(p, QRectF(0, 0, size, size));
    return img;
}

// A partner's mark: its initials on a tile of its own colour.
QImage drawPartnerMark(const QString& name, QColor a, QColor b, int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The corner radius scales with the tile: at size 96 it is 23.04 pixels.
    path.addRoundedRect(QRectF(0, 0, size, size), size * 0.24, size * 0.24);
    QLinearGradient g(0, 0, size, size);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillPath(path, g);
    // The highlight reaches past the tile, so it has to be clipped: at size 96 its centre is
    // (81.6, 9.6) and its radius 43.2, which crosses the top and right edges.
    p.setClipPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(QPointF(size * 0.85, size * 0.1), size * 0.45, size * 0.45);
    QString initials;
    for (const QString& part : name.split(u' ', Qt::SkipEmptyParts)) initials += part.left(1).toUpper();
    // A name of one word yields one initial, so its first two characters are used as written,
    // without upper-casing. Longer names may yield three or more initials, and drawText() below
    // takes the first two.
    if (initials.size() < 2) initials = name.left(2);
    QFont f(QStringLiteral("Outfit"));
    f.setPixelSize(int(size * 0.40));
    f.setWeight(QFont::ExtraBold);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, initials.left(2));
    return img;
}
} // namespace

TEST(AuthAssets, LogoAndPartnerMarks) {
    const QByteArray out = qgetenv("CORVANTA_WRITE_AUTH_ASSETS");
    // Start and end colour of each tile, matched to partnerList() by position. The list must be at
    // least as long as partnerList(), and reordering the partners changes their colours.
    const QList<QPair<QRgb, QRgb>> colours = {
        {0xFF10B981, 0xFF059669}, {0xFFF59E0B, 0xFFEA580C}, {0xFF0EA5E9, 0xFF2563EB}, {0xFFEC4899, 0xFFBE185D},
        {0xFF14B8A6, 0xFF0F766E}, {0xFF92400E, 0xFF78350F}, {0xFF6366F1, 0xFF4338CA}, {0xFFF472B6, 0xFFA855F7},
        {0xFFEF4444, 0xFFB91C1C}, {0xFF7C3AED, 0xFF4F46E5}};
    if (!out.isEmpty()) {
        const QString dir = QString::fromLocal8Bit(out);
        QDir().mkpath(dir);
        ASSERT_TRUE(drawLogo(256).save(dir + QStringLiteral("/logo.png")));
        // The splash's size, so the first screen decodes a small picture and scales nothing.
        ASSERT_TRUE(drawLogo(256).scaledToHeight(96, Qt::SmoothTransformation).save(dir + QStringLiteral("/logo-96.png")));
        const auto& partners = partnerList();
        for (int i = 0; i < partners.size(); ++i) {
            // Takes what follows the last slash of the logo path, so the written file has the name
            // the application loads.
            const QString file = partners[i].logo.section(u'/', -1);
            ASSERT_TRUE(drawPartnerMark(partners[i].name, QColor::fromRgba(colours[i].first),
                                        QColor::fromRgba(colours[i].second), 96)
                            .save(dir + u'/' + file));
        }
    }
    // These checks run in both modes. They read the ":/" resources and not the directory written
    // above, so new drawings count once the resources have been rebuilt.
    EXPECT_FALSE(QImage(QStringLiteral(":/images/logo.png")).isNull());
    EXPECT_EQ(QImage(QStringLiteral(":/images/logo-96.png")).size(), QSize(96, 96));
    for (const PartnerInfo& p : partnerList()) EXPECT_FALSE(QImage(p.logo).isNull()) << p.logo.toStdString();
}
