/*
 * Checks the text side of the dice link without a network: the requests MessageProtocol builds,
 * how ReplyFramer cuts incoming text into replies, how a reply is classified and split into
 * records, and what RollLog shows and keeps. Many checks are tables: a slot ending in _data adds
 * rows of input and expected output, and the slot of the same name without that ending runs once
 * per row. The tests share no changing state; alice() returns new settings on each call, and bar
 * is constant.
 */
#include "classes/dice/MessageProtocol.h"
#include "classes/dice/ReplyFramer.h"
#include "classes/dice/RollLog.h"

#include "tallowen_config.h"

#include <QtTest>

namespace {
LinkSettings alice()
{
    LinkSettings s;
    s.userName = QStringLiteral("Alice");
    s.campaign = QStringLiteral("Ravens");
    s.logColor = QStringLiteral("FFE9B3");
    s.showOwnRolls = true;
    s.showColors = true;
    return s;
}
// The broken bar takes the place of a vertical bar inside a field, where a plain one would start a
// new field. Expected texts put it in through arg(), with %1 marking the spot.
const QString bar = QString(QChar(0x00A6));
}

class TestMessageProtocol : public QObject
{
    Q_OBJECT

private slots:
    // --- requests: the exact wire text ---
    void requests_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("expected");
        LinkSettings s = alice();
        // The greeting trims name and campaign at both ends, the tab included.
        QTest::newRow("greeting") << MessageProtocol::greeting([] {
            LinkSettings t = alice();
            t.userName = QStringLiteral("  Alice ");
            t.campaign = QStringLiteral(" Ravens\t");
            return t;
        }()) << QStringLiteral("campaign:Ravens:Alice");
        QTest::newRow("setRoll") << MessageProtocol::setRoll(QStringLiteral("Alice: 1d20=14"), s)
                                 << QStringLiteral("setRoll|Alice: 1d20=14|Alice|Ravens|FFE9B3|generalPool|true");
        // CR LF counts as one break here and becomes a single space, as does the lone LF.
        QTest::newRow("setRoll: bar and line breaks cleaned")
            << MessageProtocol::setRoll(QStringLiteral("Alice: a|b\r\nc\nd"), s)
            << QStringLiteral("setRoll|Alice: a%1b c d|Alice|Ravens|FFE9B3|generalPool|true").arg(bar);
        // Once its bars are replaced, the word endMessage no longer ends the request. The line
        // break code %##% loses one # and so is no longer that code.
        QTest::newRow("setRoll: terminator and line code cannot travel")
            << MessageProtocol::setRoll(QStringLiteral("x|endMessage|y%##%z"), s)
            << QStringLiteral("setRoll|x%1endMessage%1y%#%z|Alice|Ravens|FFE9B3|generalPool|true").arg(bar);
        QTest::newRow("setMessage") << MessageProtocol::setMessage(QStringLiteral("Alice: psst"), QStringLiteral("Bob"),
                                                                   s)
                                    << QStringLiteral("setMessage|Alice: psst|Alice|Ravens|FFE9B3|Bob|true");
        // Everyone is not sent as a name but as generalPool, the value setRoll puts in the same
        // field; Bob in the row above goes through unchanged.
        QTest::newRow("setMessage: Everyone goes to the pool")
            << MessageProtocol::setMessage(QStringLiteral("Alice: hi"), QStringLiteral("Everyone"), s)
            << QStringLiteral("setMessage|Alice: hi|Alice|Ravens|FFE9B3|generalPool|true");
        // A share keeps its line breaks as codes, where setRoll flattens them to spaces. CR and LF
        // are coded one by one: the pair after dragon gives %##%%##%, the LF before end a single
        // %##%.
        QTest::newRow("setShare: CR LF gives two codes, bar cleaned")
            << MessageProtocol::setShare(QStringLiteral("Red dragon\r\nHD 9|breath\nend"), s)
            << QStringLiteral("setShare|Red dragon%##%%##%HD 9%1breath%##%end|Alice|Ravens|FFE9B3|generalPool|true")
                   .arg(bar);
        // Rows already added hold finished strings, so these changes to s reach only the rows
        // below.
        s.showOwnRolls = false;
        s.showColors = false;
        QTest::newRow("getMessage") << MessageProtocol::getMessage(s)
                                    << QStringLiteral("getMessage|Alice|Ravens|generalPool|false|false");
        // The line break at the end of the name becomes a space and stays: getMessage cleans the
        // name but does not trim it as the greeting does.
        s.userName = QStringLiteral("Al|ice\n");
        QTest::newRow("user name cleaned too")
            << MessageProtocol::getMessage(s)
            << QStringLiteral("getMessage|Al%1ice |Ravens|generalPool|false|false").arg(bar);

        // A field that is exactly the terminator's word, wherever it stands.
        LinkSettings e = alice();
        // Between two field bars the bare word would read as the terminator, so a field equal to
        // it goes out with a capital E.
        e.userName = QStringLiteral("endMessage");
        e.campaign = QStringLiteral("endMessage");
        QTest::newRow("setRoll: every field endMessage")
            << MessageProtocol::setRoll(QStringLiteral("endMessage"), e)
            << QStringLiteral("setRoll|EndMessage|EndMessage|EndMessage|FFE9B3|generalPool|true");
        QTest::newRow("setMessage: recipient endMessage")
            << MessageProtocol::setMessage(QStringLiteral("endMessage"), QStringLiteral("endMessage"), e)
            << QStringLiteral("setMessage|EndMessage|EndMessage|EndMessage|FFE9B3|EndMessage|true");
        QTest::newRow("setShare: text endMessage")
            << MessageProtocol::setShare(QStringLiteral("endMessage"), s)
            << QStringLiteral("setShare|EndMessage|Al%1ice |Ravens|FFE9B3|generalPool|false").arg(bar);
        QTest::newRow("getMessage: user and campaign endMessage")
            << MessageProtocol::getMessage(e)
            << QStringLiteral("getMessage|EndMessage|EndMessage|generalPool|true|true");
        // Only a whole field is changed. Here a colon follows the word, so the text travels as
        // typed, while name and campaign still get the capital.
        QTest::newRow("endMessage within a text is only text")
            << MessageProtocol::setRoll(QStringLiteral("endMessage: 1d4=2"), e)
            << QStringLiteral("setRoll|endMessage: 1d4=2|EndMessage|EndMessage|FFE9B3|generalPool|true");
    }
    void requests()
    {
        QFETCH(QString, request);
        QFETCH(QString, expected);
        QCOMPARE(request, expected);
        // A request travels as one line, so a line break inside would cut it in two. The last row
        // keeps the bare word in its text, so the terminator looked for below has to be more than
        // that word.
        QVERIFY(!request.contains(QLatin1Char('\n')));
        QVERIFY(!request.contains(MessageProtocol::endMessage));
    }

    void encodeLineReturns()
    {
        QCOMPARE(MessageProtocol::encodeLineReturns(QStringLiteral("a\r\nb\rc\nd")),
                 QStringLiteral("a%##%%##%b%##%c%##%d"));
    }

    // --- framing ---
    void framing_data()
    {
        // reads holds what arrives, one string per feed(); replies is what comes out over the
        // whole run, without terminators, and pending is what is left at the end.
        QTest::addColumn<QStringList>("reads");
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<QString>("pending");
        QTest::newRow("one whole") << QStringList{"setRoll|a|Bob|R|FFFFFF|generalPool|true|endMessage|"}
                                   << QStringList{"setRoll|a|Bob|R|FFFFFF|generalPool|true"} << QString();
        QTest::newRow("split in two reads") << QStringList{"setRoll|a|Bo", "b|R|FFFFFF|generalPool|true|endMessage|"}
                                            << QStringList{"setRoll|a|Bob|R|FFFFFF|generalPool|true"} << QString();
        // The terminator must be found in the joined text and not in each read: "x|endMes" yields
        // nothing, then "sage|" completes x.
        QTest::newRow("terminator split") << QStringList{"x|endMes", "sage|"} << QStringList{"x"} << QString();
        // No comma stands between the two input literals, so they join into a single read holding
        // two replies.
        QTest::newRow("two in one read") << QStringList{"setRoll|a|A|R|FFFFFF|generalPool|true|endMessage|setMessage|b|"
                                                        "B|R|FFFFFF|Cy|true|endMessage|"}
                                         << QStringList{"setRoll|a|A|R|FFFFFF|generalPool|true",
                                                        "setMessage|b|B|R|FFFFFF|Cy|true"}
                                         << QString();
        QTest::newRow("end of one with the start of the next")
            << QStringList{"getMessage|l1", "%##%l2|endMessage|setRo", "ll|x|endMessage|"}
            << QStringList{"getMessage|l1%##%l2", "setRoll|x"} << QString();
        // Without a terminator, half is not given out as a reply; it waits in pending() for more
        // text.
        QTest::newRow("incomplete stays")
            << QStringList{"done|endMessage|half"} << QStringList{"done"} << QStringLiteral("half");
    }
    void framing()
    {
        QFETCH(QStringList, reads);
        QFETCH(QStringList, replies);
        QFETCH(QString, pending);
        // One framer takes the reads in turn, since an unfinished reply has to be kept between
        // calls to feed().
        ReplyFramer framer;
        QStringList got;
        for (const QString &r : reads)
            got += framer.feed(r);
        QCOMPARE(got, replies);
        QCOMPARE(framer.pending(), pending);
    }

    // --- dispatch by the leading field ---
    void classify_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("kind");
        using K = MessageProtocol::Kind;
        QTest::newRow("greeting answer") << "Connected to Tallowen Message Server" << int(K::GreetingAnswer);
        QTest::newRow("log") << "getMessage|a\nb" << int(K::Log);
        QTest::newRow("share") << "setShare|t|Bob|R|FFFFFF|generalPool|true" << int(K::Share);
        QTest::newRow("roll") << "setRoll|t|Bob|R|FFFFFF|generalPool|true" << int(K::Records);
        QTest::newRow("message") << "setMessage|t|Bob|R|FFFFFF|Al|true" << int(K::Records);
        QTest::newRow("notice") << "Server: going down" << int(K::Notice);
        QTest::newRow("raw") << "hello" << int(K::Raw);
        // The greeting's words stand in the second field here. A search through the whole reply
        // would take this roll for the greeting, so the first field alone has to decide.
        QTest::newRow("roll text naming the greeting")
            << "setRoll|Bob: Connected to Tallowen Message Server|Bob|R|FFFFFF|generalPool|true" << int(K::Records);
        QTest::newRow("roll text naming the log")
            << "setRoll|getMessage|Bob|R|FFFFFF|generalPool|true" << int(K::Records);
        QTest::newRow("message text naming a share") << "setMessage|setShare|Bob|R|FFFFFF|Al|true" << int(K::Records);
        // The first field is the whole of "Note: setRoll", so the bar after it does not make this
        // a record.
        QTest::newRow("notice naming a roll") << "Note: setRoll|x" << int(K::Notice);
    }
    void classify()
    {
        QFETCH(QString, reply);
        QFETCH(int, kind);
        QCOMPARE(int(MessageProtocol::classify(reply)), kind);
    }

    void records()
    {
        // Seven fields make a record: kind, text, sender, campaign, colour, recipient and a flag.
        // The 16 fields here give two records, and the left over junk|x is dropped.
        const auto rs = MessageProtocol::records(
            QStringLiteral("setRoll|one|A|R|FFE9B3|generalPool|true|setMessage|two|B|R|B3FFBA|Cy|false|junk|x"));
        QCOMPARE(rs.size(), 2);
        QCOMPARE(rs[0].text, QStringLiteral("one"));
        QCOMPARE(rs[0].colour, QStringLiteral("FFE9B3"));
        QCOMPARE(rs[1].kind, QStringLiteral("setMessage"));
        QCOMPARE(rs[1].sender, QStringLiteral("B"));
        // A record whose later fields are missing still counts. value(0) gives a default record
        // should the list be empty, where an index would read past its end.
        QCOMPARE(MessageProtocol::records(QStringLiteral("setRoll|short")).value(0).text, QStringLiteral("short"));
    }

    void shareLogEntry()
    {
        // White space at both ends of the shared text goes, but the line break inside it stays.
        const auto r =
            MessageProtocol::share(QStringLiteral("setShare|  Orc band\nthree orcs \n|Bob|R|FFFFFF|generalPool|true"));
        QCOMPARE(MessageProtocol::shareLogEntry(r.text, r.sender),
                 QStringLiteral("Orc band\nthree orcs\n\nShared by Bob\n\n*****\n\n"));
    }

    void parseAddress_data()
    {
        // Port 0 stands for a port that cannot be used; the host is still returned in those rows.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("plain") << "127.0.0.1|9000"
                               << "127.0.0.1" << 9000;
        QTest::newRow("white space around the port") << "example.org| 9000 \n"
                                                     << "example.org" << 9000;
        QTest::newRow("second bar") << "h|9000|junk"
                                    << "h" << 9000;
        QTest::newRow("host untrimmed") << " h |1"
                                        << " h " << 1;
        QTest::newRow("no bar") << "h"
                                << "h" << 0;
        QTest::newRow("no number") << "h|abc"
                                   << "h" << 0;
        // A port has 16 bits, so 65535 is the highest: 70000 must give 0 and not wrap round to
        // 4464.
        QTest::newRow("beyond the port range") << "h|70000"
                                               << "h" << 0;
        QTest::newRow("negative") << "h|-5"
                                  << "h" << 0;
    }
    void parseAddress()
    {
        QFETCH(QString, body);
        QFETCH(QString, host);
        QFETCH(int, port);
        const auto a = MessageProtocol::parseAddress(body);
        QCOMPARE(a.host, host);
        QCOMPARE(a.port, port);
    }

    // --- the log's HTML: remote text is always text ---
    void recordLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("showColors");
        QTest::addColumn<QString>("line");
        QTest::newRow("coloured") << " Bob: 1d20=3 "
                                  << "b3ffBA" << true << "<font color=\"#b3ffBA\">Bob: 1d20=3</font>";
        QTest::newRow("colours off") << "Bob: 1d20=3"
                                     << "B3FFBA" << false << "Bob: 1d20=3";
        // The apostrophe is escaped too, which QString::toHtmlEscaped alone would not do.
        QTest::newRow("markup is text") << "<a href='x'>y</a> & \"z\""
                                        << "FFFFFF" << false
                                        << "&lt;a href=&#39;x&#39;&gt;y&lt;/a&gt; &amp; &quot;z&quot;";
        // Colours are on, yet the line comes out plain. Put into the tag, this value would end the
        // color attribute early and add another, so a colour that is not six hex digits is left
        // out and the text kept.
        QTest::newRow("colour not six hex digits") << "t"
                                                   << "red\" onclick=\"x" << true << "t";
        QTest::newRow("colour too long") << "t"
                                         << "FFFFFFF" << true << "t";
    }
    void recordLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, colour);
        QFETCH(bool, showColors);
        QFETCH(QString, line);
        QCOMPARE(RollLog::recordLine(text, colour, showColors), line);
    }

    void safeRemoteHtml_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("safe");
        // Entities already in the line are left alone; escaping them again would show their code
        // in place of the signs.
        QTest::newRow("server's coloured line kept") << "<font color=\"#FFE9B3\">Al: a &lt;b&gt;</font>"
                                                     << "<font color=\"#FFE9B3\">Al: a &lt;b&gt;</font>";
        QTest::newRow("plain line kept") << "Al: 1d6=2 &amp; more"
                                         << "Al: 1d6=2 &amp; more";
        QTest::newRow("raw markup shown as text") << "<img src=x onerror=y>"
                                                  << "&lt;img src=x onerror=y&gt;";
        QTest::newRow("link shown as text") << "<a href=\"http://x\">go</a>"
                                            << "&lt;a href=&quot;http://x&quot;&gt;go&lt;/a&gt;";
        // The colour itself has six hex digits; it is the extra size attribute that makes the tag,
        // and its closing tag, plain text.
        QTest::newRow("bad colour shown as text")
            << "<font color=\"#FF0000\" size=\"9\">x</font>"
            << "&lt;font color=&quot;#FF0000&quot; size=&quot;9&quot;&gt;x&lt;/font&gt;";
        // The outer font tag is kept and the content is still escaped, so a good wrapper does not
        // let other markup through.
        QTest::newRow("markup inside a coloured line") << "<font color=\"#FFFFFF\"><b>x</b></font>"
                                                       << "<font color=\"#FFFFFF\">&lt;b&gt;x&lt;/b&gt;</font>";
        QTest::newRow("lines one by one") << "a\n<i>b</i>"
                                          << "a\n&lt;i&gt;b&lt;/i&gt;";
    }
    void safeRemoteHtml()
    {
        QFETCH(QString, html);
        QFETCH(QString, safe);
        QCOMPARE(RollLog::safeRemoteHtml(html), safe);
    }

    void logKeepsNewestThousand()
    {
        RollLog log;
        for (int i = 1; i <= RollLog::maxEntries + 5; ++i)
            log.addTop(QStringLiteral("line %1").arg(i));
        QCOMPARE(log.entryCount(), RollLog::maxEntries);
        QVERIFY(log.text().startsWith(QStringLiteral("line 1005\n")));
        QVERIFY(log.text().endsWith(QStringLiteral("\nline 6")));

        QStringList many;
        for (int i = 0; i < 1500; ++i)
            many.append(QString::number(i));
        log.replace(many.join(QLatin1Char('\n')));
        QCOMPARE(log.entryCount(), RollLog::maxEntries);
        QVERIFY(log.text().endsWith(QStringLiteral("\n999")));
    }

    // Lines are cut to what they may show, their markup kept whole.
    void cutHtml_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("chars");
        QTest::addColumn<QString>("cut");
        QTest::newRow("short enough") << "abc" << 3 << "abc";
        QTest::newRow("plain") << "abcdef" << 4 << "abcd";
        // The four characters counted are a, the ampersand, b and the less-than sign; the letters
        // of an entity do not count one by one.
        QTest::newRow("an entity is one character") << "a&amp;b&lt;cd" << 4 << "a&amp;b&lt;";
        // The cut falls before the closing tag, so one has to be added, or the font tag would stay
        // open.
        QTest::newRow("colour closed again")
            << "<font color=\"#FFFFFF\">abcdef</font>" << 2 << "<font color=\"#FFFFFF\">ab</font>";
        QTest::newRow("markup does not count")
            << "<font color=\"#FFFFFF\">abc</font>" << 3 << "<font color=\"#FFFFFF\">abc</font>";
        QTest::newRow("second colour of a notice-grown line")
            << "ab<font color=\"#FFFFFF\">cdef</font>" << 3 << "ab<font color=\"#FFFFFF\">c</font>";
        // The die takes two UTF-16 units, so a cut after two units would fall inside the pair and
        // leave half a character.
        QTest::newRow("a surrogate pair stays whole")
            << QString::fromUcs4(U"a\U0001F3B2bc") << 2 << QString::fromUcs4(U"a\U0001F3B2");
    }
    void cutHtml()
    {
        QFETCH(QString, html);
        QFETCH(int, chars);
        QFETCH(QString, cut);
        QCOMPARE(RollLog::cutHtml(html, chars), cut);
    }

    void longLinesAreCutOnEntry()
    {
        const QString huge(100000, QLatin1Char('x'));
        const QString kept(RollLog::maxEntryChars, QLatin1Char('x'));
        RollLog log;
        log.addTop(huge);
        QCOMPARE(log.text(), kept);
        log.replace(QStringLiteral("a\n") + huge + QStringLiteral("\nb"));
        QCOMPARE(log.entries(), (QStringList{QStringLiteral("a"), kept, QStringLiteral("b")}));
        // Notices appended to the last line never grow it past the bound either.
        for (int i = 0; i < 3; ++i)
            log.appendToEnd(huge);
        // The b takes one place and the first notice fills the other maxEntryChars - 1; the second
        // and third find no room.
        QCOMPARE(log.entries().last(), QStringLiteral("b") + kept.left(RollLog::maxEntryChars - 1));
    }

    void logEdges()
    {
        RollLog log;
        log.addTop(QStringLiteral("  "));
        QCOMPARE(log.text(), QString()); // an empty line leaves no white space behind
        log.addTop(QStringLiteral("old"));
        log.addTop(QStringLiteral("new"));
        // The notice is trimmed and joins the last line with nothing between, so old becomes
        // "oldnotice: x". Had the blank entry been kept, it would be the last line and take the
        // notice instead.
        log.appendToEnd(QStringLiteral(" notice: x "));
        QCOMPARE(log.text(), QStringLiteral("new\noldnotice: x"));
        // Splitting an empty string in Qt gives one empty part by default, but the log must end up
        // with no entries.
        log.replace(QString());
        QCOMPARE(log.entryCount(), 0);
    }

    void onlyTheTutorialLinkOpens()
    {
        // The configured link opens; another address and an empty one are refused.
        QVERIFY(RollLog::isOpenableLink(QString::fromUtf8(TallowenConfig::tutorialLink)));
        QVERIFY(!RollLog::isOpenableLink(QStringLiteral("https://elsewhere.example/")));
        QVERIFY(!RollLog::isOpenableLink(QString()));
    }
};

QTEST_MAIN(TestMessageProtocol)
#include "tst_messageprotocol.moc"
