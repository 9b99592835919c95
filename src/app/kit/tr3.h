#pragma once

#include <QString>
#include <QStringView>

// A text in the three interface languages. Every kit API takes one, so a kit
// widget re-translates itself on a language change and screens write no
// changeEvent for their texts.
//
//   Tr3 title{u"Brands", u"Marques", u"Markalar"};
//   Tr3 frenchEverywhere = Tr3::same(u"Modifier la marque");
//   label->setText(title.text());
struct Tr3 {
    QString en;
    QString fr;
    QString tr;

    Tr3() = default;
    Tr3(QStringView english, QStringView french, QStringView turkish)
        : en(english.toString()), fr(french.toString()), tr(turkish.toString()) {}
    // One text for every language (screens whose texts are French in all three).
    static Tr3 same(QStringView text) { return Tr3(text, text, text); }

    // The text in the current interface language.
    QString text() const;
    bool isEmpty() const { return en.isEmpty() && fr.isEmpty() && tr.isEmpty(); }
    // Each language's text with "%1" replaced by the argument.
    Tr3 arg(const QString& a) const { return Tr3(en.arg(a), fr.arg(a), tr.arg(a)); }
    Tr3 arg(qint64 a) const { return arg(QString::number(a)); }
    bool operator==(const Tr3& o) const { return en == o.en && fr == o.fr && tr == o.tr; }
};
