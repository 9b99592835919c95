/*
 * Lets the user pick one country from a searchable list and hands its id back through the modal
 * route. CountrySearchSheet::open() gives Sheet a builder that works out the height and creates
 * the content widget, which keeps its own copy of the countries. Each change of the search text
 * filters that copy, rebuilds the item model and switches between the list and the empty text. The
 * delegate paints from the roles stored in the model alone, so whatever a row shows has to be
 * written there first. A chosen row closes the route with its id; the header's close action closes
 * it without a value.
 */
#include "app/auth/country_search_sheet.h"
#include "core/text/search_fold.h"

#include "app/kit/sheet.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_sheet_header.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QPointer>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

QString countryFlagEmoji(const std::optional<QString>& code) {
    static const QString world = QStringLiteral("🌍");
    if (!code) return world;
    // Trimming comes before the length check, so " fr " still counts as two characters and becomes
    // "FR".
    const QString c = code->trimmed().toUpper();
    if (c.size() != 2) return world;
    // Regional indicator A is U+1F1E6, 127397 above 'A'; other characters shift the same.
    QString out;
    for (const QChar ch : c) {
        // For "FR": F is 70, and 70 + 127397 = 127467 (U+1F1EB); R is 82 and gives 127479
        // (U+1F1F7). Fonts that know the pair draw it as one flag. Upper case matters, since a
        // lower-case letter would land 32 code points too far.
        const char32_t point = static_cast<char32_t>(ch.unicode()) + 127397u;
        // The length of 1 is required because point is a single value with no terminator. Each
        // symbol lies above U+FFFF, so it takes two QChars in the result.
        out += QString::fromUcs4(&point, 1);
    }
    return out;
}

QList<InscriptionCountry> filterCountries(const QList<InscriptionCountry>& countries, const QString& query) {
    const QString q = query.trimmed();
    if (q.isEmpty()) return countries;
    QList<InscriptionCountry> out;
    for (const InscriptionCountry& c : countries) {
        // Each optional is tested before it is dereferenced, so a country without a code or a
        // phone code can still match by its name.
        if (searchMatches(c.name, q) || (c.code && searchMatches(*c.code, q)) ||
            (c.phoneCode && c.phoneCode->contains(q)))
            out.append(c);
    }
    return out;
}

namespace {

// show() writes these roles and CountryRowDelegate and choose() read them back. They start above
// Qt::UserRole to stay clear of Qt's own roles, and their values must stay distinct or one would
// overwrite another.
constexpr int kCountryIdRole = Qt::UserRole + 1;
constexpr int kCountryFlagRole = Qt::UserRole + 2;
constexpr int kCountryPhoneRole = Qt::UserRole + 3;
constexpr int kCountrySelectedRole = Qt::UserRole + 4;

// A row: the large flag, the name in bold, "+<code>" under it, and for the
// selected country an accent background with a check mark at the end.
class CountryRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole row without calling the base class, so hover, focus and selection appear
    // only as painted here. The order matters: background first, then the focus outline, then
    // flag, texts and check mark on top.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = option.rect.adjusted(2, 1, -2, -1);
        const bool selected = index.data(kCountrySelectedRole).toBool();
        const bool hover = option.state & QStyle::State_MouseOver;
        // The selected colour wins when the pointer is also over the selected row.
        if (selected || hover) {
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(selected ? CorvantaRole::accentSoft : CorvantaRole::surfaceHover));
            p->drawRoundedRect(r, 10, 10);
        }
        if (option.state & QStyle::State_HasFocus) {
            p->setPen(QPen(QColor(CorvantaRole::borderFocus), 1.5));
            // Clears the brush set for the background, so that the focus ring is an outline and
            // does not fill the row again.
            p->setBrush(Qt::NoBrush);
            p->drawRoundedRect(r, 10, 10);
        }
        QFont flagFont = option.font;
        flagFont.setPixelSize(CorvantaFontSize::title1);
        p->setFont(flagFont);
        p->setPen(QColor(CorvantaRole::textPrimary));
        p->drawText(QRect(r.left() + 10, r.top(), 40, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                    index.data(kCountryFlagRole).toString());
        // The text's right limit leaves room for the check mark. With an option.rect 400 wide
        // starting at 0, r runs from 2 to 397: text ends at 357 when selected, with the icon from
        // 365 to 385, and at 387 otherwise.
        const int right = selected ? r.right() - 40 : r.right() - 10;
        const QString phone = index.data(kCountryPhoneRole).toString();
        QFont nameFont = option.font;
        nameFont.setBold(true);
        const QFontMetrics nm(nameFont);
        const int textLeft = r.left() + 56;
        // A row without a phone code centres its name; with one, the name moves up to 8 pixels
        // below the top, leaving space for the second line.
        const int nameTop = phone.isEmpty() ? r.top() + (r.height() - nm.height()) / 2 : r.top() + 8;
        p->setFont(nameFont);
        p->drawText(QRect(textLeft, nameTop, right - textLeft, nm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    nm.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, right - textLeft));
        if (!phone.isEmpty()) {
            QFont small = option.font;
            small.setPixelSize(CorvantaFontSize::caption);
            p->setFont(small);
            p->setPen(QColor(CorvantaRole::textMuted));
            p->drawText(QRect(textLeft, nameTop + nm.height() + 2, right - textLeft, QFontMetrics(small).height()),
                        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("+") + phone);
        }
        if (selected) {
            paintCorvantaIcon(*p, QRectF(right + 8, r.center().y() - 10, 20, 20), LucideIcons::check, 20,
                              QColor(CorvantaRole::accent));
        }
        p->restore();
    }
    // Uses the same empty-phone test as paint(): 58 holds two lines of text, 48 holds one. Change
    // the two together, or the phone line may be cut off.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        return {200, index.data(kCountryPhoneRole).toString().isEmpty() ? 48 : 58};
    }
};

// The sheet's content: heading, search field, then the list or the empty text.
class CountrySearchContent : public QWidget {
public:
    CountrySearchContent(CorvantaModalRoute* route, QList<InscriptionCountry> countries,
                         std::optional<qint64> selectedId, int height)
        : route_(route), countries_(std::move(countries)), selectedId_(selectedId) {
        setObjectName(QStringLiteral("countrySearchSheet"));
        // Tall: most of the window's height, as a sheet that lists many rows.
        setMinimumHeight(height);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(CorvantaSpace::lg, 0, CorvantaSpace::lg, CorvantaSpace::lg);
        layout->setSpacing(CorvantaSpace::md);
        // The header's callback holds a guarded pointer, so a press after the route has been
        // destroyed does nothing.
        QPointer<CorvantaModalRoute> guard(route);
        layout->addWidget(corvantaSheetHeader(QCoreApplication::translate("CountrySearchSheet", "Choisir un pays"), QString(), LucideIcons::globe,
                                              [guard] {
                                                  if (guard) guard->closeWithoutValue();
                                              },
                                              std::nullopt));

        search_ = new QLineEdit(this);
        search_->setObjectName(QStringLiteral("countrySearchField"));
        search_->setPlaceholderText(QCoreApplication::translate("CountrySearchSheet", "Rechercher un pays…"));
        search_->setClearButtonEnabled(true);
        search_->setMinimumHeight(44);
        search_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QLineEdit { background: @surfaceSunken; border: 1px solid @borderSubtle;"
                                                                    " border-radius: 12px; padding: 0 @space.md; color: @textPrimary; }")));
        layout->addWidget(search_);

        stack_ = new QStackedWidget(this);
        list_ = new QListView(stack_);
        list_->setObjectName(QStringLiteral("countrySearchList"));
        list_->setModel(&model_);
        list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // setItemDelegate() does not take ownership; the list deletes the delegate because it is
        // its parent.
        list_->setItemDelegate(new CountryRowDelegate(list_));
        list_->setMouseTracking(true);
        list_->setSpacing(1);
        list_->setFrameShape(QFrame::NoFrame);
        empty_ = new QLabel(QCoreApplication::translate("CountrySearchSheet", "Aucun pays trouvé"), stack_);
        empty_->setObjectName(QStringLiteral("countrySearchEmpty"));
        empty_->setAlignment(Qt::AlignCenter);
        empty_->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(CorvantaRole::textMuted).name()));
        stack_->addWidget(list_);
        stack_->addWidget(empty_);
        layout->addWidget(stack_, 1);

        connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { show(text); });
        // A click, or Enter on the current row, chooses it.
        connect(list_, &QListView::activated, this, [this](const QModelIndex& index) { choose(index); });
        connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index); });
        // The first fill needs the model, the list, the empty label and the stack, so it comes
        // after all of them are set up.
        show(QString());
        // Focus waits for the next turn of the event loop, after this constructor has returned and
        // the widget can be placed in its sheet.
        QTimer::singleShot(0, search_, [s = QPointer<QLineEdit>(search_)] {
            if (s) s->setFocus(Qt::OtherFocusReason);
        });
    }

private:
    // Rebuilds all rows for the query; a blank query lists every country. Within this class the
    // name hides QWidget::show(), so a plain show() call would not compile here.
    void show(const QString& query) {
        model_.clear();
        for (const InscriptionCountry& c : filterCountries(countries_, query)) {
            auto* item = new QStandardItem(c.name);
            // The highlight follows the id given at opening, not the view's own selection, so it
            // survives each rebuild. Without a selectedId_ no row is marked.
            const bool selected = selectedId_ && *selectedId_ == c.id;
            item->setData(c.id, kCountryIdRole);
            item->setData(countryFlagEmoji(c.code), kCountryFlagRole);
            item->setData(c.phoneCode.value_or(QString()), kCountryPhoneRole);
            item->setData(selected, kCountrySelectedRole);
            item->setAccessibleText(selected ? QCoreApplication::translate("CountrySearchSheet", "%1, sélectionné").arg(c.name) : c.name);
            model_.appendRow(item);
        }
        // The cast gives both branches a common type, as QLabel and QListView pointers do not
        // convert to each other.
        stack_->setCurrentWidget(model_.rowCount() == 0 ? static_cast<QWidget*>(empty_) : list_);
    }

    // Ends the sheet with the row's id. Later calls, invalid indexes and a route that is already
    // gone are ignored.
    void choose(const QModelIndex& index) {
        if (chosen_ || !index.isValid() || !route_) return;
        chosen_ = true; // a click also activates on some styles: close once
        route_->close<qint64>(index.data(kCountryIdRole).toLongLong());
    }

    QPointer<CorvantaModalRoute> route_;
    QList<InscriptionCountry> countries_;
    std::optional<qint64> selectedId_;
    QLineEdit* search_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QListView* list_ = nullptr;
    QLabel* empty_ = nullptr;
    QStandardItemModel model_;
    // Set once and never cleared: one content widget delivers at most one choice.
    bool chosen_ = false;
};

} // namespace

CorvantaModalRoute* CountrySearchSheet::open(QWidget* context, const QList<InscriptionCountry>& countries,
                                             std::optional<qint64> selectedId,
                                             std::function<void(std::optional<qint64>)> onResult) {
    return Sheet::open<qint64>(
        context, Sheet::Kind::picker,
        [countries, selectedId, context](CorvantaModalRoute* route) -> QWidget* {
            const QWidget* top = context ? context->window() : nullptr;
            // Takes 82% of the window's height less 48, but at least 320. A window 900 high gives
            // 738 - 48 = 690; one 400 high gives 280, raised to 320. Without a context, 720 stands
            // in and gives 542. Multiplying before the integer division keeps the percentage from
            // becoming 0.
            const int height = qMax(320, (top ? top->height() : 720) * 82 / 100 - 48);
            return new CountrySearchContent(route, countries, selectedId, height);
        },
        std::move(onResult));
}
