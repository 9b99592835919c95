#include "services/pos/pos_catalogue_data.h"

#include "services/api/api_read.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cstring>
#include <deque>
#include <future>
#include <optional>
#include <simdjson.h>
#include <string_view>

// ---- Decoding an answer

namespace {
namespace posjson = simdjson::ondemand;

QJsonValue posCatalogueQtValue(posjson::value v) {
    switch (v.type().value()) {
    case posjson::json_type::string: {
        const std::string_view s = v.get_string().value();
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }
    case posjson::json_type::number:
        switch (v.get_number_type().value()) {
        case posjson::number_type::signed_integer: return QJsonValue(static_cast<qint64>(v.get_int64().value()));
        case posjson::number_type::unsigned_integer: return static_cast<double>(v.get_uint64().value());
        default: return v.get_double().value();
        }
    case posjson::json_type::boolean: return bool(v.get_bool().value());
    case posjson::json_type::null: (void)v.is_null(); return QJsonValue(QJsonValue::Null);
    case posjson::json_type::object: {
        posjson::object o = v.get_object().value();
        const std::string_view raw = o.raw_json().value();
        return QJsonDocument::fromJson(QByteArray(raw.data(), static_cast<qsizetype>(raw.size()))).object();
    }
    case posjson::json_type::array: {
        posjson::array a = v.get_array().value();
        const std::string_view raw = a.raw_json().value();
        return QJsonDocument::fromJson(QByteArray(raw.data(), static_cast<qsizetype>(raw.size()))).array();
    }
    }
    return {};
}

// How far a look at the text got: done, stopped at the end of what has
// arrived (more is coming), or not JSON as the answer must be.
enum class PosSkim { ok, more, bad };

// A light walk over the answer's text: keys, and the extent of each value,
// without building any index of it. Only each product is handed to the JSON
// reader, one at a time, so the reader's working memory is that of one
// product instead of several times the whole answer. `final`: the text is
// whole, so its end is the end of the answer rather than of what arrived.
struct PosCatalogueSkim {
    const char* p;
    const char* end;
    bool final;

    PosSkim atEnd() const { return final ? PosSkim::bad : PosSkim::more; }
    // Past the blanks, at a character (in `c`).
    PosSkim peek(char& c) {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
        if (p >= end) return atEnd();
        c = *p;
        return PosSkim::ok;
    }
    // From an opening quote to past the closing one.
    PosSkim skipString() {
        ++p;
        while (p < end) {
            // Most of a text has neither quote, backslash nor control
            // character: a run of plain bytes is stepped over eight at a time.
            while (end - p >= 8) {
                quint64 w;
                std::memcpy(&w, p, 8);
                constexpr quint64 ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
                const quint64 quote = w ^ (ones * '"'), slash = w ^ (ones * '\\');
                // A byte that is 0 in `quote` or `slash`, or below 0x20 in `w`, stops the run.
                const quint64 stop = ((quote - ones) & ~quote) | ((slash - ones) & ~slash) | ((w - ones * 0x20) & ~w);
                if (stop & highs) break;
                p += 8;
            }
            if (p >= end) break;
            const char c = *p++;
            if (c == '\\') {
                if (p >= end) return atEnd();
                ++p;
            } else if (c == '"') {
                return PosSkim::ok;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                return PosSkim::bad;
            }
        }
        return atEnd();
    }
    // Past one value, blanks before it included; its text ends at p.
    PosSkim skipValue() {
        char first = 0;
        if (const PosSkim r = peek(first); r != PosSkim::ok) return r;
        if (first == '"') return skipString();
        if (first == '{' || first == '[') {
            int depth = 0;
            while (p < end) {
                const char c = *p;
                if (c == '"') {
                    if (const PosSkim r = skipString(); r != PosSkim::ok) return r;
                    continue;
                }
                ++p;
                if (c == '{' || c == '[') ++depth;
                else if ((c == '}' || c == ']') && --depth == 0) return PosSkim::ok;
            }
            return atEnd();
        }
        const char* from = p;
        while (p < end && *p != ',' && *p != '}' && *p != ']' && *p != ' ' && *p != '\n' && *p != '\r' && *p != '\t') ++p;
        // A number or word that reaches the end of what arrived may go on.
        if (p >= end && !final) return PosSkim::more;
        return p > from ? PosSkim::ok : PosSkim::bad;
    }
    // A member's key and its colon.
    PosSkim key(QString& out) {
        char c = 0;
        if (const PosSkim r = peek(c); r != PosSkim::ok) return r;
        if (c != '"') return PosSkim::bad;
        const char* from = p;
        if (const PosSkim r = skipString(); r != PosSkim::ok) return r;
        const char* to = p;
        if (const PosSkim r = peek(c); r != PosSkim::ok) return r;
        if (c != ':') return PosSkim::bad;
        ++p;
        const QByteArrayView raw(from, to - from);
        if (!raw.contains('\\')) {
            out = QString::fromUtf8(raw.data() + 1, raw.size() - 2);
            return PosSkim::ok;
        }
        const QJsonDocument doc = QJsonDocument::fromJson("[" + raw.toByteArray() + "]");
        if (!doc.isArray() || !doc.array().at(0).isString()) return PosSkim::bad;
        out = doc.array().at(0).toString();
        return PosSkim::ok;
    }
};

// The room a text has after its bytes (none for raw data).
qsizetype posCatalogueRoomAfter(const QByteArray& text) { return const_cast<QByteArray&>(text).data_ptr().freeSpaceAtEnd(); }

// One value's text read as Qt JSON; none when it is not JSON.
std::optional<QJsonValue> posCatalogueQtValueOf(const char* from, const char* to) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson("[" + QByteArray(from, to - from) + "]", &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
    return doc.array().at(0);
}
} // namespace

// One product's fields read from its text (`begin`, `size` bytes, `room`
// readable past its start). A text's bytes are also located in that text
// when they are the text itself (no escape), so that the catalogue keeps
// no copy of them.
void posReadProductFields(posjson::parser& parser, const char* begin, size_t size, size_t room, PosCatalogueFields& f) {
    posjson::document element = parser.iterate(begin, size, room);
    for (posjson::field field : element.get_object()) {
        const int k = posCatalogueKeyIndex(field.unescaped_key());
        if (k < 0) continue;
        posjson::value v = field.value();
        f[k] = PosCatalogueField();
        if (v.type().value() == posjson::json_type::string) {
            const std::string_view token = v.raw_json_token();
            f[k].text = v.get_string().value();
            f[k].isText = true;
            const size_t n = f[k].text.size();
            if (token.size() >= n + 2 && token[n + 1] == '"' && std::memchr(token.data() + 1, '\\', n) == nullptr)
                f[k].rawAt = token.data() + 1 - begin;
        } else {
            f[k].value = posCatalogueQtValue(v);
        }
    }
}

// A run of products handed to a worker: their text copied (the answer's
// text may move as it grows), where it starts in the answer, and each
// product's place in it.
struct PosCataloguePiece {
    QByteArray text;
    quint32 base = 0;
    std::vector<std::pair<quint32, quint32>> products; // begin in `text`, size
};

// The piece's products built on their own (their JSON ranges already in the
// answer's text); none when one is not JSON.
std::shared_ptr<PosCatalogueData> posDecodePiece(const PosCataloguePiece& piece) {
    thread_local posjson::parser parser;
    PosCatalogueBuilder built(QByteArray(), piece.products.size(), /*indexed=*/false);
    const char* text = piece.text.constData();
    const auto room = static_cast<size_t>(piece.text.size());
    try {
        for (const auto& [begin, size] : piece.products) {
            PosCatalogueFields f;
            posReadProductFields(parser, text + begin, size, room - begin, f);
            built.add(f, piece.base + begin, size);
        }
    } catch (const simdjson::simdjson_error&) {
        return nullptr;
    }
    built.seal();
    return built.d;
}

// The workers that decode pieces of a large catalogue side by side, a few:
// the answer's inflating and reading keep theirs, and so does the UI thread.
QThreadPool& posCataloguePool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 2, 1, 4));
        return p;
    }();
    return *pool;
}

// Where the reader is in the answer
// {"success":…,"data":{…,"products":[{…},…],…},…}: what comes next.
enum class PosAnswerStep {
    open, topFirst, topKey, topValue, topNext, dataFirst, dataKey, dataValue, dataNext, productsOther,
    productsFirst, product, productsNext, productsSkip, end
};

struct PosAnswerReader::State {
    int firstRowsCount = 0;
    std::function<void(const PosProductList&)> firstRows;
    QByteArray text;         // what has arrived
    qsizetype pos = 0;       // read up to here
    qsizetype retryAt = 0;   // a long value still arriving is looked at again from this size on
    PosAnswerStep step = PosAnswerStep::open;
    QString key;             // the member whose value comes next
    qsizetype productsFrom = 0;
    QJsonObject answer, data;
    std::optional<PosCatalogueBuilder> list, early, products;
    int count = 0;
    bool productsMalformed = false;
    bool failed = false;
    posjson::parser parser;
    // The products read but not yet decoded (their place in `text`), and the
    // pieces handed to the workers, in order.
    std::vector<std::pair<quint32, quint32>> waiting;
    qsizetype waitingBytes = 0;
    std::deque<std::future<std::shared_ptr<PosCatalogueData>>> pieces;

    void run(bool final);
    PosSkim step1(PosCatalogueSkim& s);
    void readProduct(const char* begin, const char* end);
    void handOut(bool here = false);
    void collect(bool all);
    void endProducts();
};

void PosAnswerReader::State::readProduct(const char* begin, const char* end) {
    const auto size = static_cast<size_t>(end - begin);
    waiting.emplace_back(static_cast<quint32>(begin - text.constData()), static_cast<quint32>(size));
    waitingBytes += static_cast<qsizetype>(size);
    if (waitingBytes >= PosAnswerReader::pieceBytes) handOut(); // some seven hundred products of a shop
    if (!early) return;
    // The first rows are read here at once, and keep a copy of their own text only.
    // The reader may look past the map: the rest of the text's room is its padding.
    const auto room = static_cast<size_t>(text.constData() + text.size() + posCatalogueRoomAfter(text) - begin);
    PosCatalogueFields f;
    posReadProductFields(parser, begin, size, room, f);
    const auto earlyBegin = static_cast<quint32>(early->d->raw.size());
    early->d->raw.append(begin, static_cast<qsizetype>(size));
    early->add(f, earlyBegin, static_cast<quint32>(size));
    if (++count == firstRowsCount) {
        firstRows(early->finish());
        early.reset();
    }
}

void PosAnswerReader::State::handOut(bool here) {
    if (waiting.empty()) return;
    auto piece = std::make_shared<PosCataloguePiece>();
    const quint32 from = waiting.front().first;
    const quint32 to = waiting.back().first + waiting.back().second;
    piece->base = from;
    // The JSON reader looks a little past each product: zeros after the last.
    piece->text = QByteArray(static_cast<qsizetype>(to - from) + qsizetype(simdjson::SIMDJSON_PADDING), '\0');
    std::memcpy(piece->text.data(), text.constData() + from, to - from);
    piece->products.reserve(waiting.size());
    for (const auto& [begin, size] : waiting) piece->products.emplace_back(begin - from, size);
    waiting.clear();
    waitingBytes = 0;
    auto done = std::make_shared<std::promise<std::shared_ptr<PosCatalogueData>>>();
    pieces.push_back(done->get_future());
    // A list that is one piece in all (most shops') is decoded here, without a hop.
    if (here) {
        done->set_value(posDecodePiece(*piece));
        return collect(true);
    }
    posCataloguePool().start([piece, done] {
        std::shared_ptr<PosCatalogueData> decoded;
        try {
            decoded = posDecodePiece(*piece);
        } catch (...) {
            decoded.reset(); // out of memory: the read fails
        }
        done->set_value(std::move(decoded));
    });
    collect(false);
}

void PosAnswerReader::State::collect(bool all) {
    // In order, so that the first product with a code stays the one found.
    while (!pieces.empty()) {
        if (!all && pieces.front().wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        const std::shared_ptr<PosCatalogueData> piece = pieces.front().get();
        pieces.pop_front();
        if (!piece) {
            failed = true;
            continue;
        }
        if (list && !failed) list->append(*piece);
    }
}

void PosAnswerReader::State::endProducts() {
    if (early && count > 0) firstRows(early->finish());
    early.reset();
    handOut(pieces.empty());
    collect(true);
    products = std::move(list);
    list.reset();
}

PosSkim PosAnswerReader::State::step1(PosCatalogueSkim& s) {
    using Step = PosAnswerStep;
    char c = 0;
    // A plain value: kept as Qt JSON in `into`.
    const auto plainValue = [&](QJsonObject* into) {
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        const char* from = s.p;
        if (const PosSkim r = s.skipValue(); r != PosSkim::ok) return r;
        const auto value = posCatalogueQtValueOf(from, s.p);
        if (!value) return PosSkim::bad;
        if (into) into->insert(key, *value);
        else if (!value->isNull()) productsMalformed = true; // "products" of another kind
        return PosSkim::ok;
    };
    // The separator after a member: `next` after a comma, `close` after the brace.
    const auto separator = [&](char closing, Step next, auto close) {
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        if (c == ',') step = next;
        else if (c == closing) close();
        else return PosSkim::bad;
        ++s.p;
        return PosSkim::ok;
    };
    switch (step) {
    case Step::open:
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        if (c != '{') return PosSkim::bad;
        ++s.p;
        step = Step::topFirst;
        return PosSkim::ok;
    case Step::topFirst:
    case Step::dataFirst: {
        const bool top = step == Step::topFirst;
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        if (c != '}') {
            step = top ? Step::topKey : Step::dataKey;
            return PosSkim::ok;
        }
        ++s.p;
        if (!top) answer.insert(key, data);
        step = top ? Step::end : Step::topNext;
        return PosSkim::ok;
    }
    case Step::topKey: {
        if (const PosSkim r = s.key(key); r != PosSkim::ok) return r;
        step = Step::topValue;
        if (key != u"data") return PosSkim::ok;
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        if (c == '{') {
            ++s.p;
            data = QJsonObject();
            step = Step::dataFirst;
        }
        return PosSkim::ok;
    }
    case Step::topValue:
        if (const PosSkim r = plainValue(&answer); r != PosSkim::ok) return r;
        step = Step::topNext;
        return PosSkim::ok;
    case Step::topNext: return separator('}', Step::topKey, [&] { step = Step::end; });
    case Step::dataKey: {
        if (const PosSkim r = s.key(key); r != PosSkim::ok) return r;
        step = Step::dataValue;
        if (key != u"products") return PosSkim::ok;
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        step = Step::productsOther;
        if (c != '[') return PosSkim::ok;
        productsFrom = s.p - text.constData();
        ++s.p;
        list.emplace(QByteArray());
        if (firstRows && firstRowsCount > 0) early.emplace(QByteArray());
        count = 0;
        step = Step::productsFirst;
        return PosSkim::ok;
    }
    case Step::dataValue:
    case Step::productsOther:
        if (const PosSkim r = plainValue(step == Step::dataValue ? &data : nullptr); r != PosSkim::ok) return r;
        step = Step::dataNext;
        return PosSkim::ok;
    case Step::dataNext:
        return separator('}', Step::dataKey, [&] {
            answer.insert(QStringLiteral("data"), data);
            step = Step::topNext;
        });
    case Step::productsFirst:
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        if (c != ']') {
            step = Step::product;
            return PosSkim::ok;
        }
        ++s.p;
        endProducts();
        step = Step::dataNext;
        return PosSkim::ok;
    case Step::product: {
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        const char* begin = s.p;
        const PosSkim r = c == '{' ? s.skipValue() : PosSkim::bad;
        if (r == PosSkim::more) return r;
        if (r == PosSkim::bad) {
            // Not a list of maps: the read fails, but the other entries are
            // still read (the hardware settings count even then).
            s.p = begin;
            step = Step::productsSkip;
            return PosSkim::ok;
        }
        readProduct(begin, s.p);
        step = Step::productsNext;
        return PosSkim::ok;
    }
    case Step::productsNext: {
        if (const PosSkim r = s.peek(c); r != PosSkim::ok) return r;
        if (c == ',' || c == ']') {
            ++s.p;
            if (c == ']') endProducts();
            step = c == ',' ? Step::product : Step::dataNext;
        } else {
            step = Step::productsSkip;
        }
        return PosSkim::ok;
    }
    case Step::productsSkip:
        productsMalformed = true;
        s.p = text.constData() + productsFrom;
        if (const PosSkim r = s.skipValue(); r != PosSkim::ok) return r;
        list.reset();
        early.reset();
        waiting.clear();
        waitingBytes = 0;
        pieces.clear(); // their workers finish on their own
        step = Step::dataNext;
        return PosSkim::ok;
    case Step::end:
        // Nothing but blanks after the answer's object.
        if (const PosSkim r = s.peek(c); r == PosSkim::more || r == PosSkim::ok) return r == PosSkim::ok ? PosSkim::bad : r;
        return PosSkim::ok;
    }
    return PosSkim::bad;
}

void PosAnswerReader::State::run(bool final) {
    // A long value other than a product (one that is not a list of maps,
    // say) is walked again only once the text has doubled since the last
    // look, so that its arrival in many pieces costs no more than twice.
    if (!final && text.size() < retryAt) return;
    for (;;) {
        if (failed) return;
        if (step == PosAnswerStep::end && pos == text.size() && !final) return;
        const char* base = text.constData();
        PosCatalogueSkim s{base + pos, base + text.size(), final};
        const PosAnswerStep was = step;
        const PosSkim r = step1(s);
        if (r == PosSkim::bad) {
            failed = true;
            return;
        }
        if (r == PosSkim::more) {
            step = was;
            const bool longValue = was == PosAnswerStep::topValue || was == PosAnswerStep::dataValue ||
                                   was == PosAnswerStep::productsOther || was == PosAnswerStep::productsSkip;
            const qsizetype from = was == PosAnswerStep::productsSkip ? productsFrom : pos;
            retryAt = longValue ? from + 2 * (text.size() - from) : 0;
            return;
        }
        retryAt = 0;
        pos = s.p - base;
        if (step == PosAnswerStep::end && final && was == PosAnswerStep::end) return;
    }
}

PosAnswerReader::PosAnswerReader(int firstRowsCount, std::function<void(const PosProductList&)> firstRows)
    : s_(std::make_unique<State>()) {
    s_->firstRowsCount = firstRowsCount;
    s_->firstRows = std::move(firstRows);
}

PosAnswerReader::~PosAnswerReader() = default;

void PosAnswerReader::feed(const QByteArray& bytes) {
    State& s = *s_;
    if (s.failed || bytes.isEmpty()) return;
    // The JSON reader looks a little past the end of what it reads. A whole
    // answer with that room after it is read in place, not copied. Past a
    // megabyte the text's room grows in large steps, which the allocator
    // maps on their own: later growth moves no bytes and room not yet written
    // costs no memory (growing by doubling copies left each smaller room
    // behind, tens of megabytes for 100,000 products).
    constexpr auto padding = static_cast<qsizetype>(simdjson::SIMDJSON_PADDING);
    constexpr qsizetype largeRoom = qsizetype(64) << 20;
    if (s.text.isEmpty() && posCatalogueRoomAfter(bytes) >= padding) {
        s.text = bytes;
    } else {
        const qsizetype needed = s.text.size() + bytes.size() + padding;
        if (posCatalogueRoomAfter(s.text) < bytes.size() + padding)
            s.text.reserve(needed > (qsizetype(1) << 20) ? std::max(2 * needed, largeRoom) : 2 * needed);
        s.text.append(bytes);
    }
    try {
        s.run(false);
    } catch (const simdjson::simdjson_error&) {
        s.failed = true;
    }
}

std::optional<PosAnswerParts> PosAnswerReader::finish() {
    State& s = *s_;
    try {
        if (!s.failed) s.run(true);
    } catch (const simdjson::simdjson_error&) {
        s.failed = true;
    }
    if (s.failed || s.step != PosAnswerStep::end) return std::nullopt;
    PosAnswerParts parts;
    parts.answer = std::move(s.answer);
    parts.productsMalformed = s.productsMalformed;
    if (s.products) {
        if (s.text.isDetached()) s.text.squeeze();
        s.products->d->raw = std::move(s.text);
        parts.products = s.products->finish();
    }
    return parts;
}

std::optional<PosAnswerParts> posDecodeAnswer(const QByteArray& bytes, int firstRowsCount,
                                              const std::function<void(const PosProductList&)>& firstRows) {
    PosAnswerReader reader(firstRowsCount, firstRows);
    reader.feed(bytes);
    return reader.finish();
}
