// A sale receipt's HTML (shaped as the backend's pos-receipt answer) turned
// into ESC/POS, as the thermal printer service does it: the code page chosen
// from the receipt's letters, then the byte stream built. 25 and 200 item
// lines, 58 and 80 mm paper, many rounds after a warm-up; per-receipt time,
// fastest and median.
//
//   build-bench/bin/bench_escpos [rounds] [--json FILE]
//
// With --json the receipts' printed content (the same text, row by row) and
// these figures are written to FILE, for bench/escpos-npm/bench.mjs to build
// the same receipts with npm's encoders and print the ratio.
#include "services/printing/escpos_commands.h"
#include "services/printing/escpos_receipt_builder.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

struct BenchItem {
    QString name, quantity, total;
};

// What the receipt says, once: the HTML and the npm side's rows both come from it.
struct BenchReceipt {
    QString shop = QStringLiteral("Primeur du Marché");
    QStringList muted{QStringLiteral("Boutique Centre"), QStringLiteral("12 rue des Halles Lyon"),
                      QStringLiteral("04 78 00 00 00")};
    QList<QPair<QString, QString>> meta;
    QList<BenchItem> items;
    QList<QPair<QString, QString>> totals; // the grand total among them
    QString footer = QStringLiteral("Merci de votre visite, à bientôt !");
    QString signature = QStringLiteral("L'équipe du Marché");
    QString qrCaption = QStringLiteral("Scannez pour retrouver votre ticket");
    QString number = QStringLiteral("T-2026-004217");
};

QString euros(qint64 cents) {
    return QStringLiteral("%1,%2\u00A0€").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

BenchReceipt benchReceipt(int lines) {
    static const char* const names[] = {
        "Baguette tradition",      "Pommes Golden bio (kg)", "Café moulu pur arabica 250 g", "Crème fraîche épaisse",
        "Œufs plein air x6",       "Comté affiné 18 mois",    "Jus d'orange pressé 1 L",      "Pâtes complètes",
        "Chocolat noir 70 %",      "Thé vert à la menthe",     "Eau gazeuse 6 x 1,5 L",        "Fromage de chèvre frais",
        "Tomates cerises grappe",  "Huile d'olive vierge extra", "Brioche tressée",            "Miel de lavande 500 g",
    };
    BenchReceipt r;
    r.meta = {{QStringLiteral("Ticket"), r.number},
              {QStringLiteral("Date"), QStringLiteral("16/12/2026 18:42")},
              {QStringLiteral("Caissier"), QStringLiteral("Amélie Dupré")},
              {QStringLiteral("Client"), QStringLiteral("Hélène Lefèvre")}};
    qint64 sum = 0;
    for (int i = 0; i < lines; ++i) {
        const int qty = 1 + (i * 7) % 4;
        const qint64 cents = qty * (85 + (i * 137) % 2400);
        sum += cents;
        r.items.append({QString::fromUtf8(names[i % std::size(names)]), QString::number(qty), euros(cents)});
    }
    const qint64 tax = sum * 55 / 1055;
    const qint64 received = (sum / 1000 + 1) * 1000;
    r.totals = {{QStringLiteral("Sous-total HT"), euros(sum - tax)},
                {QStringLiteral("TVA"), euros(tax)},
                {QStringLiteral("TOTAL"), euros(sum)},
                {QStringLiteral("Reçu"), euros(received)},
                {QStringLiteral("Rendu"), euros(received - sum)}};
    return r;
}

// As the backend writes it: a format marker, its style sheet, a "receipt"
// ticket whose rows are label/value flex lines, the items' table, the total box.
QString receiptHtml(const BenchReceipt& r, int widthMm) {
    const auto esc = [](const QString& s) { return s.toHtmlEscaped(); };
    const auto row = [](const QString& label, const QString& value) {
        return QStringLiteral("<div class=\"row\"><span>%1</span><span>%2</span></div>").arg(label, value);
    };
    // The backend's style sheet, rule for rule (the scanner reads through it).
    static const char* const style =
        "body{font-family:sans-serif;margin:0;color:#111} .thermal-doc{width:%2mm;margin:0 auto;padding:4mm} "
        ".center{text-align:center} .title{text-align:center;font-weight:700;font-size:1.2em} .muted{color:#555} "
        ".row{display:flex;justify-content:space-between;gap:8px} "
        ".grand{font-size:1.15em;border-top:1px dashed #999;padding-top:2px} "
        "table.items{width:100%;border-collapse:collapse} .qty,.total{text-align:right} "
        ".doc-badge{border:1px solid #333;border-radius:4px;padding:1px 6px}";
    QString h = (QStringLiteral("<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\"><meta name=\"corvanta-receipt-format\" "
                                "content=\"thermal\"><title>%1</title><style>") +
                 QString::fromLatin1(style) + QStringLiteral("</style></head><body>"))
                    .arg(esc(r.number))
                    .arg(widthMm);
    h += QStringLiteral("<div class=\"receipt\" data-cv-layout=\"ticket_center\"><div class=\"thermal-doc\">");
    h += QStringLiteral("<div class=\"title\">%1</div>").arg(esc(r.shop));
    for (const QString& m : r.muted) h += QStringLiteral("<div class=\"center muted\">%1</div>").arg(esc(m));
    h += QStringLiteral("<div class=\"meta\">%1</div>").arg(esc(r.number));
    for (const auto& [label, value] : r.meta) h += row(label, esc(value));
    h += QStringLiteral("<table class=\"items\"><thead><tr><th>Article</th><th class=\"qty\">Qté</th><th class=\"total\">Total</th>"
                        "</tr></thead><tbody>");
    for (const BenchItem& i : r.items)
        h += QStringLiteral("<tr><td>%1</td><td class=\"qty\">%2</td><td class=\"total\">%3</td></tr>")
                 .arg(esc(i.name), i.quantity, i.total);
    h += QStringLiteral("</tbody></table><div class=\"total-box\">");
    for (const auto& [label, value] : r.totals) {
        if (label == u"TOTAL")
            h += QStringLiteral("<div class=\"row grand\"><strong>%1</strong><strong>%2</strong></div>").arg(label, value);
        else
            h += row(label, value);
    }
    h += QStringLiteral("</div>");
    h += QStringLiteral("<div class=\"foot\">%1</div>").arg(esc(r.footer));
    h += QStringLiteral("<div class=\"signature\">%1</div>").arg(esc(r.signature));
    h += QStringLiteral("<div class=\"qr-caption\">%1</div>").arg(esc(r.qrCaption));
    h += QStringLiteral("<div class=\"qr-number\">%1</div>").arg(esc(r.number));
    h += QStringLiteral("</div></div></body></html>");
    return h;
}

// The printed text as the npm encoders get it: the non-breaking space of the
// amounts is a space on paper.
QString printed(const QString& s) { return QString(s).replace(QChar(0x00A0), u' '); }

QJsonObject receiptJson(const BenchReceipt& r) {
    auto pairs = [](const QList<QPair<QString, QString>>& rows) {
        QJsonArray a;
        for (const auto& [l, v] : rows) a.append(QJsonArray{printed(l), printed(v)});
        return a;
    };
    QJsonArray items;
    for (const BenchItem& i : r.items) items.append(QJsonArray{i.name, i.quantity, printed(i.total)});
    return {{"title", r.shop},
            {"muted", QJsonArray::fromStringList(r.muted)},
            {"meta", pairs(r.meta)},
            {"headers", QJsonArray{"ARTICLE", "QTÉ", "TOTAL"}},
            {"items", items},
            {"totals", pairs(r.totals)},
            {"footer", r.footer},
            {"signature", r.signature},
            {"qrCaption", r.qrCaption},
            {"qrNumber", r.number}};
}

struct Figures {
    double minUs = 0, medianUs = 0;
    qsizetype bytes = 0;
};

// The service's synchronous work for one receipt, on the builder it keeps.
QByteArray htmlToEscPos(EscPosReceiptBuilder& builder, const QString& html, int paperMm) {
    const EscPosCodePage& page = EscPosCodePage::forHtml(html);
    return builder.encode(html, paperMm, {}, page).value_or(QByteArray());
}

Figures measure(const QString& html, int paperMm, int rounds) {
    using Clock = std::chrono::steady_clock;
    Figures f;
    EscPosReceiptBuilder builder;
    // Warm-up: a tenth of the rounds and at least half a second, so that the
    // processor runs at its steady clock when the rounds begin.
    const auto warmUntil = Clock::now() + std::chrono::milliseconds(500);
    for (int i = 0; i < std::max(50, rounds / 10) || Clock::now() < warmUntil; ++i)
        f.bytes = htmlToEscPos(builder, html, paperMm).size();
    std::vector<double> us;
    us.reserve(static_cast<size_t>(rounds));
    qsizetype sink = 0;
    for (int i = 0; i < rounds; ++i) {
        const auto t0 = Clock::now();
        sink += htmlToEscPos(builder, html, paperMm).size();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    if (sink != f.bytes * rounds) std::fprintf(stderr, "the output changed between rounds\n");
    std::sort(us.begin(), us.end());
    f.minUs = us.front();
    f.medianUs = us[us.size() / 2];
    return f;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rounds = 2000;
    QString jsonPath;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"--json" && i + 1 < args.size()) jsonPath = args.at(++i);
        else if (args.at(i).toInt() > 0) rounds = args.at(i).toInt();
    }
    std::printf("HTML -> ESC/POS, code page chosen and stream built, %d rounds after warm-up (us per receipt)\n", rounds);
    std::printf("%6s %6s %8s %10s %10s %8s\n", "lines", "paper", "html kB", "min", "median", "bytes");
    QJsonArray cases;
    for (const int lines : {25, 200}) {
        const BenchReceipt r = benchReceipt(lines);
        for (const int paper : {58, 80}) {
            const QString html = receiptHtml(r, paper);
            const Figures f = measure(html, paper, rounds);
            std::printf("%6d %6d %8.1f %10.1f %10.1f %8lld\n", lines, paper, html.size() / 1024.0, f.minUs, f.medianUs,
                        static_cast<long long>(f.bytes));
            cases.append(QJsonObject{{"lines", lines}, {"paper", paper}, {"minUs", f.minUs}, {"medianUs", f.medianUs},
                                     {"bytes", f.bytes}, {"receipt", receiptJson(r)}});
        }
    }
    if (!jsonPath.isEmpty()) {
        QFile out(jsonPath);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(QJsonDocument(QJsonObject{{"rounds", rounds}, {"cases", cases}}).toJson()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(jsonPath));
            return 1;
        }
    }
    return 0;
}
