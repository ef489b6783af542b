#include "boxes.h"
#include "document.h"
#include "progresslog.h"
#include "testmain.h"
#include "told.h"

#include "gedcom.h"
#include "twitem.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr bool Markdown = true;
constexpr bool Html = false;

QString link(const QString &url, bool markdown)
{
    if (markdown)
        return u'[' + url + "]("_L1 + url + u')';
    return "<a href=\""_L1 + url + "\" target=\"_blank\">"_L1 + url + "</a>"_L1;
}

/// The text with each address in braces turned into a link.
QString withLinks(const QString &text, bool markdown)
{
    QString result;
    const QStringList parts = text.split(u'{');
    for (const QString &part : parts) {
        const qsizetype end = part.indexOf(u'}');
        result += end == -1 ? part : link(part.first(end), markdown) + part.mid(end + 1);
    }
    return result;
}

/// A journal line of one rewritten entry.
QString edited(const QString &fullTag, const QString &text, const QString &line)
{
    return "INFO : Modification du lien "_L1 + fullTag + u' ' + text + " (l."_L1 + line + u')';
}

QString edited(const QString &fullTag, const QString &text, int line)
{
    return edited(fullTag, text, QString::number(line));
}

/// The journal of a run that rewrites these.
QStringList journalOf(const QStringList &changes)
{
    return QStringList{
               u"INFO : Recherche dans %1 lignes de liens hypertexte."_s.arg(changes.size())}
         + changes
         + QStringList{
             u"INFO : Modification de %1 liens hypertexte terminée."_s.arg(changes.size())};
}

/// What becomes of an entry's columns, in the simplest form: every column is tried.
class PlainLinks
{
public:
    explicit PlainLinks(bool markdown) : m_markdown(markdown) { }

    /// The first column with an address, or -1.
    [[nodiscard]] int column(const QStringList &columns) const
    {
        for (int i = 0; i < int(columns.size()); ++i) {
            if (m_url.match(columns.at(i)).hasMatch())
                return i;
        }
        return -1;
    }

    [[nodiscard]] bool isTaken(const QStringList &columns) const
    {
        const int i = column(columns);
        return i != -1 && !columns.at(i).contains(u"](http"_s)
            && !columns.at(i).contains(u"<a href=\"http"_s);
    }

    [[nodiscard]] QString rewritten(const QString &text) const
    {
        const QString url = m_url.match(text).captured(0);
        return text.split(url).join(link(url, m_markdown)).trimmed();
    }

private:
    bool m_markdown;
    QRegularExpression m_url{
        uR"(https?:\/\/(?:www\.)?[-a-zA-Z0-9@:%._\+~#=]{1,256}\.[a-zA-Z0-9()]{1,6}\b(?:[-a-zA-Z0-9()@:%_\+.~#?&\/=,]*))"_s};
};

/// All texts of up to four pieces and many longer ones, the same at each call.
QStringList generatedTexts()
{
    const QStringList few{u"http"_s, u"https"_s, u"HTTP"_s, u"htt"_s, u"://"_s, u"www."_s,
                          u"a.b"_s,  u"."_s,     u"("_s,    u" "_s,   u","_s};
    QStringList texts{QString()};
    for (qsizetype begin = 0, length = 1; length <= 4; ++length) {
        const qsizetype end = texts.size();
        for (; begin < end; ++begin) {
            for (const QString &piece : few)
                texts += texts.at(begin) + piece;
        }
    }

    // What makes an address or a link comes more than once.
    const QStringList others{u"http://"_s,   u"http://"_s, u"http://a.b"_s, u"https://www.c.de/x"_s,
                             u"https://"_s,  u"c.de"_s,    u"a.b"_s,        u"ttp"_s,
                             u"p"_s,         u":"_s,       u"/"_s,          u")"_s,
                             u"["_s,         u"]"_s,       u"]("_s,         u"](http"_s,
                             u"](http://"_s, u"](HTTP"_s,  u"<a href=\""_s, u"<a href=\"http"_s,
                             u"\">"_s,       u"x"_s,       u"é"_s,          u"%1"_s,
                             u"%20"_s,       u"?q=1&r"_s,  u"#"_s,          u"\t"_s,
                             u"\u00A0"_s,    u"NOTE"_s};
    const QStringList many = few + others;
    QRandomGenerator random(1);
    for (int i = 0; i < 15000; ++i) {
        QString text;
        for (int left = random.bounded(5, 12); left > 0; --left)
            text += many.at(random.bounded(int(many.size())));
        texts += text;
    }
    return texts;
}

/// Entries of several tags; an address is "http://a.fr/" and the number of its line.
QStringList tagged()
{
    return {
        u"0 @I1@ INDI"_s,          u"1 NOTE http://a.fr/2"_s,
        u"1 BIRT http://a.fr/3"_s, u"2 NOTE http://a.fr/4"_s,
        u"1 WWW http://a.fr/5"_s,  u"0 @F1@ FAM"_s,
        u"1 NOTE http://a.fr/7"_s, u"1 MARR"_s,
        u"2 NOTE http://a.fr/9"_s, u"3 WWW http://a.fr/10"_s,
        u"1 NOTE rien"_s,
    };
}

/// A person with \p count notes, the first on line 2, "http://a.fr/1".
QStringList person(int count)
{
    QStringList lines{u"0 @I1@ INDI"_s};
    for (int i = 1; i <= count; ++i)
        lines += u"1 NOTE http://a.fr/%1"_s.arg(i);
    return lines;
}

} // namespace

/// Turning web addresses into links in Markdown or HTML.
class TstClickable : public QObject
{
    Q_OBJECT

private slots:
    void emptyElementNamesNotEvenAnEntryWithoutATag();
    void cleanup();

    void linkForms();
    void values_data();
    void values();
    void columns_data();
    void columns();
    void everyKindOfRecord();
    void generatedColumns_data();
    void generatedColumns();
    void tags_data();
    void tags();
    void entriesWithoutATag_data();
    void entriesWithoutATag();
    void twoTagsNestTheLink();
    void generatedTags();
    void deletedEntriesTakeNoPart();
    void hiddenEntriesTakePart();
    void entryMadeByTheProgram();
    void nothingButTextChanges();
    void secondRun();
    void saved();
    void nothingToDo_data();
    void nothingToDo();
    void frame();
    void progress_data();
    void progress();
    void eventsDuringTheRun();
    void barKeepsItsVisibility();

private:
    AnsweredBoxes m_boxes; // none is expected; an unanswered one would block the test for ever
};

void TstClickable::cleanup()
{
    QCOMPARE(m_boxes.texts(), QStringList());
}

void TstClickable::linkForms()
{
    const QStringList lines{u"0 @I1@ INDI"_s, u"1 NOTE Source : https://www.site.fr/a?b=1, vu"_s};
    {
        Document doc;
        QVERIFY(doc.load(lines));
        doc.newJournal();
        QCOMPARE(doc.gedcom.setURLClickable(true, {}), 1);
        QCOMPARE(doc.lines(),
                 QStringList({u"0 @I1@ INDI"_s, u"1 NOTE Source : [https://www.site.fr/a?b=1,]"
                                                u"(https://www.site.fr/a?b=1,) vu"_s}));
        QCOMPARE(
            doc.newJournal(),
            QStringList({u"INFO : Recherche dans 1 lignes de liens hypertexte."_s,
                         u"INFO : Modification du lien INDI.NOTE Source : "
                         u"[https://www.site.fr/a?b=1,](https://www.site.fr/a?b=1,) vu (l.2)"_s,
                         u"INFO : Modification de 1 liens hypertexte terminée."_s}));
        QCOMPARE(doc.status(), u"1 URL modifiés."_s);
    }
    {
        Document doc;
        QVERIFY(doc.load(lines));
        doc.newJournal();
        QCOMPARE(doc.gedcom.setURLClickable(false, {}), 1);
        QCOMPARE(doc.lines(),
                 QStringList({u"0 @I1@ INDI"_s,
                              u"1 NOTE Source : <a href=\"https://www.site.fr/a?b=1,\" "
                              u"target=\"_blank\">https://www.site.fr/a?b=1,</a> vu"_s}));
        QCOMPARE(doc.newJournal(),
                 QStringList({u"INFO : Recherche dans 1 lignes de liens hypertexte."_s,
                              u"INFO : Modification du lien INDI.NOTE Source : "
                              u"<a href=\"https://www.site.fr/a?b=1,\" "
                              u"target=\"_blank\">https://www.site.fr/a?b=1,</a> vu (l.2)"_s,
                              u"INFO : Modification de 1 liens hypertexte terminée."_s}));
        QCOMPARE(doc.status(), u"1 URL modifiés."_s);
    }
}

void TstClickable::values_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected"); // an address in braces becomes a link
    QTest::addColumn<bool>("markdown");

    const auto row = [](const QString &name, const QString &value, const QString &expected) {
        QTest::newRow(qPrintable(name + ", Markdown"_L1)) << value << expected << Markdown;
        QTest::newRow(qPrintable(name + ", HTML"_L1)) << value << expected << Html;
    };
    const auto untouched = [&row](const QString &name, const QString &value) {
        row(name, value, value);
    };

    row(u"address alone"_s, u"http://a.fr/x"_s, u"{http://a.fr/x}"_s);
    row(u"the rest of the text stays"_s, u"Source : https://a.fr/x vu"_s,
        u"Source : {https://a.fr/x} vu"_s);
    row(u"two addresses"_s, u"http://a.fr/1 et http://b.fr/2"_s,
        u"{http://a.fr/1} et http://b.fr/2"_s);
    row(u"the same address twice"_s, u"http://a.fr/1 et http://a.fr/1"_s,
        u"{http://a.fr/1} et {http://a.fr/1}"_s);
    row(u"the same address three times, with another"_s,
        u"http://a.fr/1;http://a.fr/1;http://b.fr/2;http://a.fr/1"_s,
        u"{http://a.fr/1};{http://a.fr/1};http://b.fr/2;{http://a.fr/1}"_s);
    row(u"same address in another case"_s, u"http://a.fr/x et http://a.fr/X"_s,
        u"{http://a.fr/x} et http://a.fr/X"_s);
    row(u"short one before a longer one"_s, u"http://a.fr et http://a.fr/page"_s,
        u"{http://a.fr} et {http://a.fr}/page"_s);
    row(u"long one before a shorter one"_s, u"http://a.fr/page et http://a.fr"_s,
        u"{http://a.fr/page} et http://a.fr"_s);

    row(u"comma behind a page"_s, u"voir http://a.fr/x, puis"_s, u"voir {http://a.fr/x,} puis"_s);
    row(u"full stop behind a page"_s, u"voir http://a.fr/x."_s, u"voir {http://a.fr/x.}"_s);
    row(u"comma behind a host"_s, u"voir http://a.fr, puis"_s, u"voir {http://a.fr,} puis"_s);
    row(u"full stop behind a host"_s, u"voir http://a.fr."_s, u"voir {http://a.fr.}"_s);
    row(u"in parentheses"_s, u"(voir http://a.fr/x)"_s, u"(voir {http://a.fr/x)}"_s);
    row(u"host in parentheses"_s, u"(voir http://a.fr)"_s, u"(voir {http://a.fr)}"_s);
    row(u"in brackets"_s, u"[http://a.fr/x]"_s, u"[{http://a.fr/x}]"_s);
    row(u"in quotes"_s, u"\"http://a.fr/x\""_s, u"\"{http://a.fr/x}\""_s);
    row(u"semicolon and exclamation mark"_s, u"http://a.fr/x; vu !"_s, u"{http://a.fr/x}; vu !"_s);
    row(u"letter with an accent"_s, u"http://a.fr/été"_s, u"{http://a.fr/}été"_s);
    row(u"all that an address may hold"_s, u"http://a-b_c.fr:80/~d/e+f(g)@h?i=j&k=l,m#n.o"_s,
        u"{http://a-b_c.fr:80/~d/e+f(g)@h?i=j&k=l,m#n.o}"_s);
    row(u"with a user"_s, u"http://jean:mot@a.fr"_s, u"{http://jean:mot@a.fr}"_s);
    row(u"host in capitals"_s, u"http://WWW.A.FR/X"_s, u"{http://WWW.A.FR/X}"_s);
    row(u"numbers for a host"_s, u"http://127.0.0.1"_s, u"{http://127.0.0.1}"_s);
    row(u"two words make a host"_s, u"http://www.fr"_s, u"{http://www.fr}"_s);
    row(u"end of one letter"_s, u"http://a.b"_s, u"{http://a.b}"_s);
    row(u"end of six letters"_s, u"http://a.abcdef"_s, u"{http://a.abcdef}"_s);
    row(u"a longer end behind a short part"_s, u"http://a.b.abcdefg"_s, u"{http://a.b.abcdefg}"_s);
    row(u"inside a word"_s, u"xhttp://a.fr"_s, u"x{http://a.fr}"_s);
    row(u"behind a beginning"_s, u"httphttps://a.fr"_s, u"http{https://a.fr}"_s);
    row(u"behind what is no address"_s, u"http://x y HTTP://b.fr http://a.fr"_s,
        u"http://x y HTTP://b.fr {http://a.fr}"_s);
    row(u"name of 256 characters"_s, "http://"_L1 + QString(256, u'a') + ".fr"_L1,
        "{http://"_L1 + QString(256, u'a') + ".fr}"_L1);

    row(u"blanks at both ends"_s, u"  http://a.fr  "_s, u"{http://a.fr}"_s);
    row(u"blanks around other text"_s, u"  vu : http://a.fr ici  "_s, u"vu : {http://a.fr} ici"_s);
    row(u"other white space"_s, u"\t\u00A0http://a.fr\u00A0\t"_s, u"{http://a.fr}"_s);
    row(u"placeholder in the address"_s, u"http://a.fr/%1%2"_s, u"{http://a.fr/%1%2}"_s);
    row(u"escaped blank in the address"_s, u"http://a.fr/a%20b%3"_s, u"{http://a.fr/a%20b%3}"_s);
    row(u"placeholders in the text"_s, u"%1 %2 %3 http://a.fr %1 %L1"_s,
        u"%1 %2 %3 {http://a.fr} %1 %L1"_s);
    row(u"placeholders in both"_s, u"%3%1 http://a.fr/%2 %2"_s, u"%3%1 {http://a.fr/%2} %2"_s);

    row(u"link to elsewhere"_s, u"[x](ftp://b.fr) http://a.fr"_s,
        u"[x](ftp://b.fr) {http://a.fr}"_s);
    row(u"link in capitals"_s, u"[x](HTTP://b.fr) http://a.fr"_s,
        u"[x](HTTP://b.fr) {http://a.fr}"_s);
    row(u"link with a blank"_s, u"[x]( http://a.fr )"_s, u"[x]( {http://a.fr} )"_s);
    row(u"brackets and parentheses apart"_s, u"[x] (http://a.fr )"_s, u"[x] ({http://a.fr} )"_s);
    row(u"HTML link to elsewhere"_s, u"<a href=\"ftp://b.fr\">x</a> http://a.fr"_s,
        u"<a href=\"ftp://b.fr\">x</a> {http://a.fr}"_s);
    row(u"HTML link in capitals"_s, u"<A HREF=\"http://a.fr\">x</A>"_s,
        u"<A HREF=\"{http://a.fr}\">x</A>"_s);
    row(u"HTML link in single quotes"_s, u"<a href='http://a.fr'>x</a>"_s,
        u"<a href='{http://a.fr}'>x</a>"_s);
    row(u"HTML link with two blanks"_s, u"<a  href=\"http://a.fr\">x</a>"_s,
        u"<a  href=\"{http://a.fr}\">x</a>"_s);

    untouched(u"Markdown link"_s, u" [x](http://a.fr) "_s);
    untouched(u"Markdown link, https"_s, u"[x](https://a.fr)"_s);
    untouched(u"Markdown link behind an address"_s, u"http://b.fr [x](http://a.fr)"_s);
    untouched(u"Markdown link before an address"_s, u"[x](http://a.fr) http://b.fr"_s);
    untouched(u"beginning of a Markdown link"_s, u"](http et http://b.fr"_s);
    untouched(u"HTML link"_s, u" <a href=\"http://a.fr\">x</a> "_s);
    untouched(u"HTML link, https"_s, u"<a href=\"https://a.fr\" target=\"_blank\">x</a>"_s);
    untouched(u"HTML link behind an address"_s, u"http://b.fr <a href=\"http://a.fr\">x</a>"_s);
    untouched(u"beginning of an HTML link"_s, u"<a href=\"http et http://b.fr"_s);

    untouched(u"no address"_s, u" texte "_s);
    untouched(u"scheme in capitals"_s, u"HTTP://a.fr"_s);
    untouched(u"scheme with one capital"_s, u"Http://a.fr httpS://a.fr"_s);
    untouched(u"another scheme"_s, u"ftp://a.fr"_s);
    untouched(u"no scheme"_s, u"www.a.fr"_s);
    untouched(u"one slash"_s, u"http:/a.fr"_s);
    untouched(u"no colon"_s, u"http//a.fr"_s);
    untouched(u"no dot"_s, u"http://localhost"_s);
    untouched(u"dot behind the host"_s, u"http://localhost/a.html"_s);
    untouched(u"dot in front"_s, u"http://.fr"_s);
    untouched(u"dot at the end"_s, u"http://a."_s);
    untouched(u"end of seven letters"_s, u"http://a.abcdefg"_s);
    untouched(u"name of 257 characters"_s, "http://"_L1 + QString(257, u'a') + ".fr"_L1);
    untouched(u"blank in the address"_s, u"http:// a.fr"_s);
}

void TstClickable::values()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QFETCH(bool, markdown);

    Document doc;
    QVERIFY(doc.load({u"0 @I1@ INDI"_s, "1 NOTE "_L1 + value, u"1 SEX M"_s}));
    doc.newJournal();
    const QString text = withLinks(expected, markdown);
    const QStringList changes =
        text == value ? QStringList() : QStringList{edited(u"INDI.NOTE"_s, text, 2)};
    QCOMPARE(doc.gedcom.setURLClickable(markdown, {}), int(changes.size()));
    const QStringList lines{u"0 @I1@ INDI"_s, "1 NOTE "_L1 + text, u"1 SEX M"_s};
    QCOMPARE(doc.lines(), lines);
    QCOMPARE(doc.newJournal(), journalOf(changes));
    QCOMPARE(doc.status(), u"%1 URL modifiés."_s.arg(changes.size()));

    // Neither form makes links of links, whatever else the text contains.
    for (const bool form : {Markdown, Html}) {
        QCOMPARE(doc.gedcom.setURLClickable(form, {}), 0);
        QCOMPARE(doc.lines(), lines);
        QCOMPARE(doc.newJournal(), journalOf({}));
        QCOMPARE(doc.status(), u"0 URL modifiés."_s);
    }
}

void TstClickable::columns_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("column"); // or -1
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("fullTag");

    const auto row = [](const char *name, const QStringList &columns, int column,
                        const QString &expected, const QString &fullTag) {
        QTest::newRow(name) << columns << column << expected << fullTag;
    };
    row("tag column", {u"1"_s, u"http://a.fr/x"_s, u"suite"_s}, 1, u"{http://a.fr/x}"_s, QString());
    row("tag column alone", {u"1"_s, u"vu:http://a.fr/x;"_s}, 1, u"vu:{http://a.fr/x};"_s,
        QString());
    row("tag column, with the tag behind", {u"1"_s, u"http://a.fr/x"_s, u"NOTE"_s}, 1,
        u"{http://a.fr/x}"_s, u"INDI.NOTE"_s);
    row("tag column before the value", {u"1"_s, u"http://a.fr/x"_s, u"http://b.fr/y"_s}, 1,
        u"{http://a.fr/x}"_s, QString());
    row("tag column before the value, same address", {u"1"_s, u"http://a.fr"_s, u"http://a.fr"_s},
        1, u"{http://a.fr}"_s, QString());
    row("tag column before a link", {u"1"_s, u"http://a.fr/x"_s, u"[y](http://b.fr)"_s}, 1,
        u"{http://a.fr/x}"_s, QString());
    row("link in the tag column", {u"1"_s, u"[x](http://a.fr)"_s, u"http://b.fr/y"_s}, -1,
        QString(), QString());
    row("no address in the tag column", {u"1"_s, u"http://a"_s, u"http://b.fr/y"_s}, 2,
        u"{http://b.fr/y}"_s, QString());
    row("beginning of a link in the tag column", {u"1"_s, u"](http"_s, u"http://b.fr/y"_s}, 2,
        u"{http://b.fr/y}"_s, QString());
    row("level column", {u" http://a.fr/x "_s, u"NOTE"_s, u"http://b.fr/y"_s}, 0,
        u"{http://a.fr/x}"_s, u"INDI.NOTE"_s);
    row("level column alone", {u"http://a.fr/x"_s, u"NOTE"_s, u"texte"_s}, 0, u"{http://a.fr/x}"_s,
        u"INDI.NOTE"_s);
    row("link in the level column", {u"[x](https://a.fr)"_s, u"http://b.fr"_s, u"http://c.fr"_s},
        -1, QString(), QString());
    row("no column holds it whole", {u"http:"_s, u"//a.fr"_s, u"http://"_s}, -1, QString(),
        QString());
}

void TstClickable::columns()
{
    QFETCH(QStringList, columns);
    QFETCH(int, column);
    QFETCH(QString, expected);
    QFETCH(QString, fullTag);

    for (const bool markdown : {Markdown, Html}) {
        Document doc;
        QVERIFY(doc.load({u"0 @I1@ INDI"_s, u"1 X"_s}));
        TwItem *twi = doc.entry(u"1 X"_s);
        for (int i = 0; i < int(columns.size()); ++i)
            twi->setText(i, columns.at(i));
        doc.newJournal();

        QStringList after = columns;
        QStringList changes;
        if (column != -1) {
            after[column] = withLinks(expected, markdown);
            changes += edited(fullTag, after.at(column), 2);
        }
        QCOMPARE(doc.gedcom.setURLClickable(markdown, {}), int(changes.size()));
        QCOMPARE(twi->getTwiValuesList(), after);
        QCOMPARE(doc.newJournal(), journalOf(changes));
    }
}

void TstClickable::everyKindOfRecord()
{
    Document doc;
    QVERIFY(doc.load({
        u"0 HEAD http://a.fr/1"_s,
        u"1 CHAR UTF-8"_s,
        u"0 http://a.fr/3 INDI"_s,
        u"1 SEX M"_s,
        u"0 @N1@ NOTE http://a.fr/5"_s,
        u"1 CONT http://a.fr/6"_s,
        u"0 @U1@ SUBM"_s,
        u"1 WWW http://a.fr/8"_s,
        u"0 @X1@ SUBN"_s,
        u"1 NOTE"_s,
        u"2 CONT http://a.fr/11"_s,
    }));
    doc.newJournal();
    QCOMPARE(doc.gedcom.setURLClickable(true, {}), 6);
    const QStringList links{
        u"[http://a.fr/1](http://a.fr/1)"_s, u"[http://a.fr/3](http://a.fr/3)"_s,
        u"[http://a.fr/5](http://a.fr/5)"_s, u"[http://a.fr/6](http://a.fr/6)"_s,
        u"[http://a.fr/8](http://a.fr/8)"_s, u"[http://a.fr/11](http://a.fr/11)"_s,
    };
    QCOMPARE(doc.lines(), QStringList({
                              "0 HEAD "_L1 + links.at(0),
                              u"1 CHAR UTF-8"_s,
                              "0 "_L1 + links.at(1) + " INDI"_L1,
                              u"1 SEX M"_s,
                              "0 @N1@ NOTE "_L1 + links.at(2),
                              "1 CONT "_L1 + links.at(3),
                              u"0 @U1@ SUBM"_s,
                              "1 WWW "_L1 + links.at(4),
                              u"0 @X1@ SUBN"_s,
                              u"1 NOTE"_s,
                              "2 CONT "_L1 + links.at(5),
                          }));
    // A note record with text has no tag.
    QCOMPARE(doc.newJournal(),
             journalOf({edited(u"HEAD"_s, links.at(0), 1), edited(u"INDI"_s, links.at(1), 3),
                        edited(QString(), "NOTE "_L1 + links.at(2), 5),
                        edited(u"CONT"_s, links.at(3), 6), edited(u"SUBM.WWW"_s, links.at(4), 8),
                        edited(u"SUBN.NOTE.CONT"_s, links.at(5), 11)}));
}

void TstClickable::generatedColumns_data()
{
    QTest::addColumn<bool>("markdown");

    QTest::newRow("Markdown") << Markdown;
    QTest::newRow("HTML") << Html;
}

void TstClickable::generatedColumns()
{
    QFETCH(bool, markdown);

    // As values and as whole lines; the latter puts the text before a blank into the tag column.
    const QStringList texts = generatedTexts();
    QStringList lines{u"0 @I1@ INDI"_s};
    for (qsizetype i = 0; i < texts.size(); ++i)
        lines += (i % 2 ? "1 "_L1 : "1 NOTE "_L1) + texts.at(i);
    Document doc;
    QVERIFY(doc.load(lines));
    QList<TwItem *> entries = doc.gedcom.getTabTotalTwItems();
    QCOMPARE(entries.size(), lines.size());
    entries.removeFirst();
    // A replacement can put anything into the level, too.
    for (qsizetype i = 0; i < entries.size(); i += 5)
        entries.at(i)->setText(0, texts.at(texts.size() - 1 - i));
    doc.newJournal();

    const PlainLinks plain(markdown);
    QStringList expected;
    QStringList changes;
    QList<int> taken(3); // by column
    int left = 0;
    for (TwItem *twi : std::as_const(entries)) {
        QStringList columns = twi->getTwiValuesList();
        const int column = plain.column(columns);
        if (plain.isTaken(columns)) {
            columns[column] = plain.rewritten(columns.at(column));
            changes +=
                edited(twi->getFullTag().join(u'.'), columns.at(column), twi->getNumLineGedFile());
            ++taken[column];
        } else if (column != -1) {
            ++left;
        }
        expected += columns.join(u'|');
    }
    // The generated texts cover enough.
    QVERIFY2(*std::min_element(taken.cbegin(), taken.cend()) > 300, "few texts have an address");
    QVERIFY2(left > 300, "few texts have a link already");
    QVERIFY2(entries.size() - changes.size() - left > 3000, "few texts have no address");

    QCOMPARE(doc.gedcom.setURLClickable(markdown, {}), int(changes.size()));
    QStringList actual;
    for (const TwItem *twi : std::as_const(entries))
        actual += twi->getTwiValuesList().join(u'|');
    QCOMPARE(actual, expected);
    QCOMPARE(doc.newJournal(), journalOf(changes));
}

void TstClickable::tags_data()
{
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QList<int>>("expected"); // line numbers

    const auto row = [](const char *name, const QStringList &tags, const QList<int> &expected) {
        QTest::newRow(name) << tags << expected;
    };
    row("no restriction", {}, {2, 3, 4, 5, 7, 9, 10});
    row("bare tag at any depth", {u"NOTE"_s}, {2, 4, 7, 9});
    row("full tag", {u"INDI.NOTE"_s}, {2});
    row("deeper full tag", {u"INDI.BIRT.NOTE"_s}, {4});
    row("full tag that nothing has", {u"INDI.DEAT.NOTE"_s}, {});
    row("bare tag that nothing has", {u"DEAT"_s}, {});
    row("entries without an address", {u"MARR"_s, u"INDI"_s}, {});
    row("tag by tag, each in file order", {u"WWW"_s, u"BIRT"_s, u"FAM.NOTE"_s, u"INDI.NOTE"_s},
        {5, 10, 3, 7, 2});
    row("full tags against file order", {u"FAM.MARR.NOTE.WWW"_s, u"FAM.MARR.NOTE"_s, u"INDI.WWW"_s},
        {10, 9, 5});
    row("star as a tag", {u"*"_s}, {});
    row("star in a full tag", {u"INDI.*"_s, u"*.NOTE"_s, u"INDI.*.NOTE"_s}, {});
    row("tail of a full tag", {u"BIRT.NOTE"_s, u".NOTE"_s}, {});
    row("beginning of a full tag", {u"INDI"_s, u"INDI.BIRT"_s}, {3});
    row("part of a tag", {u"NOT"_s, u"OTE"_s, u"XNOTE"_s, u"INDI.NOT"_s, u"NDI.NOTE"_s}, {});
    row("tag in lower case", {u"note"_s, u"indi.note"_s}, {});
    row("tag between blanks", {u" NOTE"_s, u"NOTE "_s, u" "_s}, {});
    row("list in one element", {u"NOTE;WWW"_s}, {});
    row("empty element alone", {QString()}, {});
    row("empty elements beside others", {QString(), u"BIRT"_s, QString(), u"INDI.WWW"_s, QString()},
        {3, 5});
    row("placeholder for entries without a tag", {u"ERREUR"_s}, {});
    row("value or level as a tag", {u"http://a.fr/2"_s, u"1"_s, u"@I1@"_s}, {});
}

void TstClickable::tags()
{
    QFETCH(QStringList, tags);
    QFETCH(QList<int>, expected);

    const QStringList fullTags{
        u"INDI"_s,     u"INDI.NOTE"_s, u"INDI.BIRT"_s, u"INDI.BIRT.NOTE"_s, u"INDI.WWW"_s,
        u"FAM"_s,      u"FAM.NOTE"_s,  u"FAM.MARR"_s,  u"FAM.MARR.NOTE"_s,  u"FAM.MARR.NOTE.WWW"_s,
        u"FAM.NOTE"_s,
    };
    Document doc;
    QVERIFY(doc.load(tagged()));
    doc.newJournal();
    QCOMPARE(doc.gedcom.setURLClickable(true, tags), int(expected.size()));

    QStringList lines = tagged();
    QStringList changes;
    for (const int line : std::as_const(expected)) {
        const QString url = u"http://a.fr/%1"_s.arg(line);
        lines[line - 1].replace(url, link(url, Markdown));
        changes += edited(fullTags.at(line - 1), link(url, Markdown), line);
    }
    QCOMPARE(doc.newJournal(), journalOf(changes));
    QCOMPARE(doc.lines(), lines);
    QCOMPARE(doc.status(), u"%1 URL modifiés."_s.arg(expected.size()));
    QCOMPARE(doc.progress.maximum(), int(expected.size()));
}

void TstClickable::entriesWithoutATag_data()
{
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QStringList>("journal");

    const QString note =
        u"INFO : Modification du lien  NOTE [http://a.fr/1](http://a.fr/1) (l.1)"_s;
    const QString cont = u"INFO : Modification du lien CONT [http://a.fr/2](http://a.fr/2) (l.2)"_s;
    const QString type = u"INFO : Modification du lien TYPE [http://a.fr/5](http://a.fr/5) (l.5)"_s;
    QTest::newRow("by the word for none") << QStringList{u"ERREUR"_s} << QStringList{note};
    QTest::newRow("what stands below, once although both its tags are the same")
        << QStringList{u"TYPE"_s, u"CONT"_s} << QStringList{type, cont};
    QTest::newRow("by tags that they do not have")
        << QStringList{u"NOTE"_s, u"NOTE.CONT"_s, u"INDI.TYPE"_s, u"ERREUR.CONT"_s}
        << QStringList();
}

void TstClickable::entriesWithoutATag()
{
    QFETCH(QStringList, tags);
    QFETCH(QStringList, journal);

    Document doc;
    QVERIFY(doc.load({u"0 @N1@ NOTE http://a.fr/1"_s, u"1 CONT http://a.fr/2"_s, u"0 @I1@ INDI"_s,
                      u"1 _FA1 x"_s, u"2 TYPE http://a.fr/5"_s}));
    doc.newJournal();
    QCOMPARE(doc.gedcom.setURLClickable(true, tags), int(journal.size()));
    QCOMPARE(doc.newJournal(), journalOf(journal));
}

void TstClickable::twoTagsNestTheLink()
{
    const QStringList tags{u"NOTE"_s, u"INDI.BIRT.NOTE"_s};
    const QStringList lines{u"0 @I1@ INDI"_s, u"1 BIRT"_s, u"2 NOTE vu http://a.fr/x ici"_s,
                            u"1 NOTE http://b.fr/y"_s};
    const auto summary = QStringList{u"INFO : Modification de 3 liens hypertexte terminée."_s};
    {
        Document doc;
        QVERIFY(doc.load(lines));
        doc.newJournal();
        QCOMPARE(doc.gedcom.setURLClickable(true, tags), 3);
        QCOMPARE(doc.newJournal(),
                 QStringList({u"INFO : Recherche dans 3 lignes de liens hypertexte."_s,
                              u"INFO : Modification du lien INDI.BIRT.NOTE vu "
                              u"[http://a.fr/x](http://a.fr/x) ici (l.3)"_s,
                              u"INFO : Modification du lien INDI.NOTE "
                              u"[http://b.fr/y](http://b.fr/y) (l.4)"_s,
                              u"INFO : Modification du lien INDI.BIRT.NOTE vu "
                              u"[[http://a.fr/x](http://a.fr/x)]([http://a.fr/x](http://a.fr/x)) "
                              u"ici (l.3)"_s})
                     + summary);
        QCOMPARE(doc.status(), u"3 URL modifiés."_s);
        QCOMPARE(doc.progress.maximum(), 3);
    }
    {
        Document doc;
        QVERIFY(doc.load(lines));
        doc.newJournal();
        QCOMPARE(doc.gedcom.setURLClickable(false, tags), 3);
        QCOMPARE(
            doc.lines().at(2),
            u"2 NOTE vu <a href=\"<a href=\"http://a.fr/x\" target=\"_blank\">http://a.fr/x</a>\" "
            u"target=\"_blank\"><a href=\"http://a.fr/x\" "
            u"target=\"_blank\">http://a.fr/x</a></a> ici"_s);
        QCOMPARE(doc.lines().at(3),
                 u"1 NOTE <a href=\"http://b.fr/y\" target=\"_blank\">http://b.fr/y</a>"_s);
        QCOMPARE(doc.newJournal().size(), 5);
        QCOMPARE(doc.status(), u"3 URL modifiés."_s);
    }
    {
        // Two addresses: the second pass finds the first again.
        Document doc;
        QVERIFY(doc.load({u"0 @I1@ INDI"_s, u"1 NOTE http://a.fr http://b.fr"_s}));
        QCOMPARE(doc.gedcom.setURLClickable(true, {u"NOTE"_s, u"NOTE"_s}), 2);
        QCOMPARE(doc.lines().at(1),
                 u"1 NOTE [[http://a.fr](http://a.fr)]([http://a.fr](http://a.fr)) http://b.fr"_s);
    }
}

void TstClickable::generatedTags()
{
    Document doc;
    QVERIFY(doc.load(tagged()));
    const QList<TwItem *> entries = doc.gedcom.getTabTotalTwItems();
    QStringList values;
    QStringList candidates{QString(), u"*"_s, u"."_s, u"ERREUR"_s};
    for (TwItem *twi : entries) {
        values += twi->text(2);
        // Everything that the tags of the document can be shortened to, from either end.
        const QString fullTag = twi->getFullTag().join(u'.');
        for (qsizetype i = 0; i < fullTag.size(); ++i)
            candidates += {fullTag.mid(i), fullTag.first(i)};
        candidates += {fullTag + u'.', u'X' + fullTag, u"*."_s + fullTag.section(u'.', 1)};
    }
    candidates.removeDuplicates();
    QVERIFY(candidates.size() > 80);

    const PlainLinks plain(Markdown);
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const QStringList tags{candidates.at(i), candidates.at((i * 7 + 3) % candidates.size()),
                               u"INDI.BIRT.NOTE"_s, candidates.at((i * 3 + 1) % candidates.size())};
        for (qsizetype j = 0; j < entries.size(); ++j)
            entries.at(j)->setText(2, values.at(j));
        doc.newJournal();

        QStringList texts = values;
        QStringList changes;
        for (const QString &tag : tags) {
            for (qsizetype j = 0; j < entries.size(); ++j) {
                TwItem *twi = entries.at(j);
                const QString fullTag = twi->getFullTag().join(u'.');
                if (!values.at(j).contains(u"http"_s) || (twi->getTag() != tag && fullTag != tag))
                    continue;
                texts[j] = plain.rewritten(texts.at(j));
                changes += edited(fullTag, texts.at(j), twi->getNumLineGedFile());
            }
        }
        QCOMPARE(doc.gedcom.setURLClickable(true, tags), int(changes.size()));
        QCOMPARE(doc.newJournal(), journalOf(changes));
        QStringList actual;
        for (const TwItem *twi : entries)
            actual += twi->text(2);
        QCOMPARE(actual, texts);
    }
}

void TstClickable::deletedEntriesTakeNoPart()
{
    Document doc;
    QVERIFY(doc.load({u"0 @I1@ INDI"_s, u"1 NOTE http://a.fr/2"_s, u"2 CONT http://a.fr/3"_s,
                      u"1 WWW http://a.fr/4"_s, u"0 @I2@ INDI"_s, u"1 NOTE http://a.fr/6"_s}));
    TwItem *note = doc.entry(u"1 NOTE http://a.fr/2"_s);
    TwItem *other = doc.entry(u"1 NOTE http://a.fr/6"_s);
    note->setDelete(true);
    doc.entry(u"0 @I2@ INDI"_s)->setDelete(true);
    QVERIFY(!other->isToDelete());
    doc.newJournal();

    // Live entries below a deleted line count; those in a deleted record do not.
    QCOMPARE(doc.gedcom.setURLClickable(true, {}), 2);
    QCOMPARE(doc.newJournal(), journalOf({u"INFO : Modification du lien INDI.NOTE.CONT "
                                          u"[http://a.fr/3](http://a.fr/3) (l.3)"_s,
                                          u"INFO : Modification du lien INDI.WWW "
                                          u"[http://a.fr/4](http://a.fr/4) (l.4)"_s}));
    QCOMPARE(doc.status(), u"2 URL modifiés."_s);
    QCOMPARE(doc.gedcom.setURLClickable(true, {u"NOTE"_s}), 0);
    QCOMPARE(note->text(2), u"http://a.fr/2"_s);
    QCOMPARE(other->text(2), u"http://a.fr/6"_s);
}

void TstClickable::hiddenEntriesTakePart()
{
    Document doc;
    QVERIFY(doc.load(person(2)));
    TwItem *root = doc.entry(u"0 @I1@ INDI"_s);
    TwItem *note = doc.entry(u"1 NOTE http://a.fr/2"_s);
    root->setTwiHidden(true);
    note->setTwiHidden(true);
    QCOMPARE(doc.gedcom.setURLClickable(true, {}), 2);
    QCOMPARE(note->text(2), u"[http://a.fr/2](http://a.fr/2)"_s);
    QVERIFY(root->isHidden());
    QVERIFY(note->isHidden());
}

void TstClickable::entryMadeByTheProgram()
{
    Document doc;
    QVERIFY(doc.load({u"0 @I1@ INDI"_s, u"1 NOTE texte"_s}));
    TwItem *note = doc.entry(u"1 NOTE texte"_s);
    auto *twi = new TwItem(-1);
    twi->setTwiValuesFromStr(u"2 CONT http://a.fr"_s, twi);
    note->insertTabChild(-1, twi);
    doc.newJournal();
    QCOMPARE(doc.gedcom.setURLClickable(true, {}), 1);
    QCOMPARE(doc.newJournal(), journalOf({u"INFO : Modification du lien INDI.NOTE.CONT "
                                          u"[http://a.fr](http://a.fr) (l.-1)"_s}));
}

void TstClickable::nothingButTextChanges()
{
    Document doc;
    QVERIFY(doc.load({u"0 @I1@ INDI"_s, u"1 NOTE http://a.fr"_s, u"2 CONT x"_s, u"1 SEX M"_s}));
    const QList<TwItem *> entries = doc.gedcom.getTabTotalTwItems();
    QCOMPARE(entries.size(), 4);
    QCOMPARE(doc.gedcom.setURLClickable(true, {}), 1);
    QCOMPARE(doc.gedcom.getTabTotalTwItems(), entries);
    QCOMPARE(entries.at(1)->getParent(), entries.at(0));
    QCOMPARE(entries.at(2)->getParent(), entries.at(1));
    QCOMPARE(entries.at(0)->childCount(), 2);
    for (TwItem *twi : entries) {
        QVERIFY(!twi->isToDelete());
        QVERIFY(!twi->isHidden());
    }
}

void TstClickable::secondRun()
{
    Document doc;
    QVERIFY(doc.load({u"0 @I1@ INDI"_s, u"1 NOTE http://a.fr http://b.fr"_s, u"1 WWW http://c.fr"_s,
                      u"1 NOTE texte"_s}));
    QCOMPARE(doc.gedcom.setURLClickable(true, {u"NOTE"_s}), 1);
    const QString linked = u"1 NOTE [http://a.fr](http://a.fr) http://b.fr"_s;
    QCOMPARE(doc.lines(),
             QStringList({u"0 @I1@ INDI"_s, linked, u"1 WWW http://c.fr"_s, u"1 NOTE texte"_s}));
    doc.newJournal();

    // Only what the first run skipped, in the other form.
    QCOMPARE(doc.gedcom.setURLClickable(false, {}), 1);
    const QStringList both{u"0 @I1@ INDI"_s, linked,
                           u"1 WWW <a href=\"http://c.fr\" target=\"_blank\">http://c.fr</a>"_s,
                           u"1 NOTE texte"_s};
    QCOMPARE(doc.lines(), both);
    QCOMPARE(doc.newJournal(),
             journalOf({u"INFO : Modification du lien INDI.WWW <a href=\"http://c.fr\" "
                        u"target=\"_blank\">http://c.fr</a> (l.3)"_s}));

    QCOMPARE(doc.gedcom.setURLClickable(true, {u"NOTE"_s, u"INDI.NOTE"_s, u"WWW"_s}), 0);
    QCOMPARE(doc.lines(), both);
    QCOMPARE(doc.newJournal(), journalOf({}));
}

void TstClickable::saved()
{
    Document doc;
    QVERIFY(doc.load({u"0 @I1@ INDI"_s, u"1 NOTE  été : http://a.fr/%20 "_s}));
    const QByteArray before = readBytes(doc.path());
    QCOMPARE(doc.gedcom.setURLClickable(true, {}), 1);
    QCOMPARE(readBytes(doc.path()), before);
    QVERIFY(doc.gedcom.writeGedFile(doc.path()));
    QCOMPARE(readLines(doc.path()),
             QStringList({u"0 @I1@ INDI"_s, u"1 NOTE été : [http://a.fr/%20](http://a.fr/%20)"_s,
                          u"0 TRLR"_s}));
}

void TstClickable::nothingToDo_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("tags");

    QTest::newRow("empty document") << QStringList() << QStringList();
    QTest::newRow("empty document, with tags") << QStringList() << QStringList{u"NOTE"_s};
    QTest::newRow("no address") << QStringList{u"0 @I1@ INDI"_s, u"1 NOTE texte"_s}
                                << QStringList();
}

void TstClickable::nothingToDo()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, tags);

    Document doc;
    QVERIFY(doc.load(lines));
    doc.newJournal();
    QCOMPARE(doc.gedcom.setURLClickable(true, tags), 0);
    QCOMPARE(doc.lines(), lines);
    QCOMPARE(doc.newJournal(),
             QStringList({u"INFO : Recherche dans 0 lignes de liens hypertexte."_s,
                          u"INFO : Modification de 0 liens hypertexte terminée."_s}));
    QCOMPARE(doc.status(), u"0 URL modifiés."_s);
    QCOMPARE(doc.progress.minimum(), 0);
    QCOMPARE(doc.progress.maximum(), 0);
}

void TstClickable::frame()
{
    Document doc;
    QVERIFY(doc.load(person(25)));
    Told told(&doc);
    told.inDetail();
    QCOMPARE(doc.gedcom.setURLClickable(true, {}), 25);

    QStringList changes;
    for (int i = 1; i <= 25; ++i)
        changes += edited(u"INDI.NOTE"_s, link(u"http://a.fr/%1"_s.arg(i), true), i + 1);
    const QStringList journal = journalOf(changes);
    const QStringList start{u"debug: ON setURLClickable"_s,
                            u"bar at -1 of 27"_s, // the range is still that of the load
                            u"status: Modification des URL en cours..."_s, u"bar at -1 of 27"_s};
    const QStringList end{u"status: 25 URL modifiés."_s, u"bar at 20 of 25"_s,
                          u"debug: OFF setURLClickable"_s, u"bar at 20 of 25"_s};
    QCOMPARE(told.take(),
             start + withMoves(journal, {{11, u"10 of 25"_s}, {21, u"20 of 25"_s}}) + end);
    QCOMPARE(doc.progress.value(), -1);
}

void TstClickable::progress_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected");

    const QStringList none;
    QTest::newRow("no address") << 0 << none << 0 << none;
    QTest::newRow("9 addresses") << 9 << none << 9 << none;
    QTest::newRow("10 addresses") << 10 << none << 10
                                  << QStringList{u"10 of 10"_s, u"events at 10"_s};
    QTest::newRow("25 addresses") << 25 << none << 25
                                  << QStringList{u"10 of 25"_s, u"events at 10"_s, u"20 of 25"_s,
                                                 u"events at 20"_s};
    QTest::newRow("each of 8 named twice") << 8 << QStringList{u"NOTE"_s, u"WWW"_s, u"INDI.NOTE"_s}
                                           << 16 << QStringList{u"10 of 16"_s, u"events at 10"_s};
    QTest::newRow("none of 25 named") << 25 << QStringList{u"WWW"_s} << 0 << none;
}

void TstClickable::progress()
{
    QFETCH(int, size);
    QFETCH(QStringList, tags);
    QFETCH(int, count);
    QFETCH(QStringList, expected);

    // Other entries do not count for the bar.
    QStringList lines{u"0 @I1@ INDI"_s};
    for (int i = 0; i < size; ++i)
        lines += {u"1 NOTE http://a.fr"_s, u"2 CONT texte"_s, u"2 CONT [x](http://a.fr)"_s};
    lines += u"1 SEX M"_s;
    Document doc;
    QVERIFY(doc.load(lines));
    const ProgressLog log(&doc.progress);
    QCOMPARE(doc.gedcom.setURLClickable(true, tags), count);
    QCOMPARE(log.entries(), expected);
    QCOMPARE(doc.progress.minimum(), 0);
    QCOMPARE(doc.progress.maximum(), count);
    QCOMPARE(doc.progress.value(), -1);
}

void TstClickable::eventsDuringTheRun()
{
    Document doc;
    QVERIFY(doc.load(person(25)));
    doc.newJournal();
    TwItem *deleted = doc.entry(u"1 NOTE http://a.fr/15"_s);
    TwItem *changed = doc.entry(u"1 NOTE http://a.fr/20"_s);
    TwItem *linked = doc.entry(u"1 NOTE http://a.fr/25"_s);

    QStringList before;
    QMetaObject::invokeMethod(
        this,
        [&] {
            before = doc.newJournal();
            deleted->setDelete(true);
            changed->setText(1, u"http://b.fr"_s);
            linked->setText(2, u"[x](http://c.fr)"_s);
        },
        Qt::QueuedConnection);
    // The list of entries is made at the start; their texts are read when their turn comes, and not
    // checked for links again.
    QCOMPARE(doc.gedcom.setURLClickable(true, {}), 25);
    QCOMPARE(before.size(), 11);
    QCOMPARE(before.constLast(), edited(u"INDI.NOTE"_s, link(u"http://a.fr/10"_s, Markdown), 11));

    QStringList expected;
    for (int i = 11; i <= 25; ++i)
        expected += edited(u"INDI.NOTE"_s, link(u"http://a.fr/%1"_s.arg(i), Markdown), i + 1);
    expected[9] = edited(QString(), u"[http://b.fr](http://b.fr)"_s, 21);
    expected[14] = edited(u"INDI.NOTE"_s, u"[x]([http://c.fr)](http://c.fr))"_s, 26);
    expected += u"INFO : Modification de 25 liens hypertexte terminée."_s;
    QCOMPARE(doc.newJournal(), expected);
    QCOMPARE(deleted->text(2), u"[http://a.fr/15](http://a.fr/15)"_s);
    QCOMPARE(changed->text(2), u"http://a.fr/20"_s);
}

void TstClickable::barKeepsItsVisibility()
{
    Document doc;
    QVERIFY(doc.load(person(10)));
    doc.gedcom.setURLClickable(true, {u"WWW"_s});
    QVERIFY(!doc.progress.isVisible());
    doc.progress.show();
    doc.gedcom.setURLClickable(true, {});
    QVERIFY(doc.progress.isVisible());
}

void TstClickable::emptyElementNamesNotEvenAnEntryWithoutATag()
{
    Document document;
    const QStringList lines{u"0 @N1@ NOTE voir http://a.test/x"_s, u"1 CONT suite"_s};
    QVERIFY(document.load(lines));
    QCOMPARE(document.gedcom.setURLClickable(true, {u"WWW"_s, QString()}), 0);
    QCOMPARE(document.lines(), lines);
}

VARLUNE_TEST_MAIN(TstClickable)
#include "tst_clickable.moc"
