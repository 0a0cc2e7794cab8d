/*
 * Feeds hand-made property lists, in binary and XML form, to the reader and checks what it
 * accepts, refuses and returns. BinaryPlistWriter puts together binary tables object by object, so
 * the rows can hold shared, circular or dangling references. The two helpers below do the same for
 * XML text. Most tests pass the bytes straight to PropertyList::fromData and look at the optional
 * it returns, while the root key tests go through a file in a temporary directory. The limits come
 * from PropertyListGuard, so the boundary rows move along when a limit changes.
 */
#include "BinaryPlistWriter.h"
#include "PropertyList.h"
#include "PropertyListGuard.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <tuple>

namespace {

// Puts the body between a fixed header and footer without escaping it. Callers can therefore pass
// comments, unbalanced tags or NUL bytes, and these reach the parser unchanged.
QByteArray xmlList(const QByteArray& body)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n") + body
        + QByteArray("\n</plist>\n");
}

// A depth of 2 gives <array><array></array></array>, so the innermost array is empty and the
// number of nested containers equals depth.
QByteArray xmlNestedArrays(int depth)
{
    return xmlList(QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth));
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data has added.
// The column names given there must match the QFETCH names, and the types must match too.
class TestPropertyList : public QObject {
    Q_OBJECT

private slots:
    // A NUL in a key leaves its entry out; a NUL in a string stays in the text.
    void nulInTextNeverEndsTheProcess_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QVariantMap>("expected");
        const QString nulText = QStringLiteral("c") + QChar(0) + QStringLiteral("\u00e9");
        {
            BinaryPlistWriter w;
            // The writer's calls return an object's index in the table, and dictionaries and
            // arrays refer to their contents by that index. The same value object can thus serve
            // both entries here.
            const int badKey = w.utf16(QStringLiteral("a") + QChar(0) + QStringLiteral("\u00e9"));
            const int goodKey = w.ascii("Name");
            const int value = w.ascii("Notes");
            QTest::newRow("binary two-byte key") << w.finish(w.dict({{badKey, value}, {goodKey, value}}))
                                                 << QVariantMap{{QStringLiteral("Name"), QStringLiteral("Notes")}};
        }
        {
            BinaryPlistWriter w;
            // The explicit length of 3 keeps the bytes after the NUL. Built from the bare literal,
            // the array would end after "a" and the row would test an ordinary key.
            const int badKey = w.ascii(QByteArray("a\0b", 3));
            const int goodKey = w.ascii("Name");
            const int value = w.ascii("Notes");
            // The bad key comes last here and first in the row above, so leaving it out must work
            // at either end of the dictionary.
            QTest::newRow("binary one-byte key") << w.finish(w.dict({{goodKey, value}, {badKey, value}}))
                                                 << QVariantMap{{QStringLiteral("Name"), QStringLiteral("Notes")}};
        }
        {
            BinaryPlistWriter w;
            const int key = w.ascii("Name");
            const int value = w.utf16(nulText);
            QTest::newRow("binary two-byte string") << w.finish(w.dict({{key, value}}))
                                                    << QVariantMap{{QStringLiteral("Name"), nulText}};
        }
        {
            BinaryPlistWriter w;
            QList<QPair<int, int>> entries;
            const int value = w.integer(1);
            // Entry 7 gets a key of two NULs, and the others are k0 to k19 without k7. The
            // expected map below skips the same index, so 19 entries must survive, including those
            // after the gap.
            for (int i = 0; i < 20; ++i)
                entries.append({i == 7 ? w.utf16(QString(2, QChar(0))) : w.ascii("k" + QByteArray::number(i)), value});
            QVariantMap expected;
            for (int i = 0; i < 20; ++i) {
                if (i != 7)
                    expected.insert(QStringLiteral("k%1").arg(i), qint64(1));
            }
            QTest::newRow("binary key among many") << w.finish(w.dict(entries)) << expected;
        }
        // Not well-formed XML, yet the library takes it (dropping what follows a NUL inside a text).
        QTest::newRow("xml string") << xmlList(QByteArray("<dict><key>Name</key><string>cd\0</string></dict>", 48))
                                    << QVariantMap{{QStringLiteral("Name"), QStringLiteral("cd") + QChar(0)}};
    }

    void nulInTextNeverEndsTheProcess()
    {
        QFETCH(QByteArray, data);
        QFETCH(QVariantMap, expected);
        const std::optional<QVariant> value = PropertyList::fromData(data);
        // QVERIFY leaves the function on failure, so the line below never dereferences an empty
        // optional.
        QVERIFY(value);
        QCOMPARE(value->toMap(), expected);
    }

    void nestingIsBounded_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("accepted");
        const int limit = PropertyListGuard::maxDepth;
        // These two rows go far beyond the limit, to a depth where a parser that recurses per
        // level could exhaust its stack. The four rows after them pin the exact edge: limit is
        // accepted, limit + 1 is not.
        QTest::newRow("binary 100000 deep") << BinaryPlistWriter::nestedArrays(100000) << false;
        QTest::newRow("xml 100000 deep") << xmlNestedArrays(100000) << false;
        QTest::newRow("binary at the limit") << BinaryPlistWriter::nestedArrays(limit) << true;
        QTest::newRow("binary past the limit") << BinaryPlistWriter::nestedArrays(limit + 1) << false;
        QTest::newRow("xml at the limit") << xmlNestedArrays(limit) << true;
        QTest::newRow("xml past the limit") << xmlNestedArrays(limit + 1) << false;
        // Each repeat opens one array and shows a closing tag inside a comment. A count that took
        // the commented tag for real would go 1, 0, 1, 0 and never see the true depth of limit +
        // 1.
        QTest::newRow("xml closings hidden in comments")
            << xmlList(QByteArray("<array><!-- </array> -->").repeated(limit + 1) + QByteArray("</array>").repeated(limit + 1))
            << false;
        // Siblings do not add up to depth. The limit * 2 pairs make 4 * limit empty elements, yet
        // nesting never goes beyond 2. Counting a self-closing tag as an opening alone would
        // refuse this list.
        QTest::newRow("xml empty elements") << xmlList(QByteArray("<array>") + QByteArray("<array/><dict/>").repeated(limit * 2)
                                                       + QByteArray("</array>"))
                                            << true;
        {
            BinaryPlistWriter w;
            // Indices start at 0, so object 0 holds object 1 and object 1 holds object 0.
            // Following the references never reaches an end, and the list has to be refused
            // without trying to expand it.
            w.array({1});
            w.array({0});
            QTest::newRow("binary list holding itself") << w.finish(0) << false;
        }
        // With 10 levels the expansion is 1 + 2 + 4 and so on up to 512, or 1023 arrays. The
        // second row nests exactly limit levels, which depth alone would allow, so it is the
        // number of expanded values that gets it refused.
        for (const auto& [name, levels, accepted] : {std::tuple("binary shared levels", 10, true),
                                                     std::tuple("binary shared levels expanding past the bound", limit, false)}) {
            // Each level holds the next one twice: 2^levels values for the library to build.
            BinaryPlistWriter w;
            for (int i = 0; i < levels - 1; ++i)
                w.array({i + 1, i + 1});
            w.array({});
            QTest::newRow(name) << w.finish(0) << accepted;
        }
        {
            BinaryPlistWriter w;
            const int key = w.ascii("k");
            // The key took index 0, so the dictionary added in round i has index i + 1 and points
            // to i + 2, the one added next. The empty dictionary after the loop ends the chain,
            // giving limit + 1 nested dictionaries with the root at index 1.
            for (int i = 0; i < limit; ++i)
                w.dict({{key, i + 2}});
            w.dict({});
            QTest::newRow("binary dictionaries past the limit") << w.finish(1) << false;
        }
        {
            BinaryPlistWriter w;
            // The table holds a single object, at index 0, so reference 5 points to nothing.
            w.array({5});
            QTest::newRow("binary reference outside the table") << w.finish(0) << false;
        }
    }

    void nestingIsBounded()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, accepted);
        QCOMPARE(PropertyList::fromData(data).has_value(), accepted);
    }

    // However the values come about, the library never builds or writes more
    // than the bound, which keeps every read and write of a list short. The
    // app's own files may hold more, as many as they spell out, but sharing
    // still cannot make a small one expand.
    void valueCountIsBounded_data()
    {
        using Origin = PropertyListGuard::Origin;
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<Origin>("origin");
        QTest::addColumn<bool>("accepted");
        const int bound = int(PropertyListGuard::maxNodes);
        // 16 levels expand to 65,535 values and pass, 17 expand to 131,071 and do not. These rows
        // therefore also fix the range the bound may lie in: changing maxNodes beyond it makes one
        // of them fail.
        for (const auto& [name, levels, origin, accepted] :
             {std::tuple("binary shared levels under the bound", 16, Origin::outside, true),
              std::tuple("binary shared levels over the bound", 17, Origin::outside, false),
              std::tuple("binary shared levels, half a million values", 19, Origin::outside, false),
              std::tuple("own file, binary shared levels over the bound", 17, Origin::ownFile, false),
              std::tuple("own file, binary shared levels, half a million values", 19, Origin::ownFile, false)}) {
            // Each level holds the next one twice: 2^levels - 1 values from a few hundred bytes.
            BinaryPlistWriter w;
            for (int i = 0; i < levels - 1; ++i)
                w.array({i + 1, i + 1});
            w.array({});
            QTest::newRow(name) << w.finish(0) << origin << accepted;
        }
        const auto xmlTrues = [](int count) {
            return xmlList("<array>" + QByteArray("<true/>").repeated(count) + "</array>");
        };
        // The enclosing array counts as a value too, so bound - 1 elements reach the bound exactly
        // and bound elements exceed it by one.
        QTest::newRow("xml values at the bound") << xmlTrues(bound - 1) << Origin::outside << true;
        QTest::newRow("xml values over the bound") << xmlTrues(bound) << Origin::outside << false;
        QTest::newRow("xml, two hundred thousand values") << xmlTrues(200'000) << Origin::outside << false;
        // With an even bound, the bound / 2 pairs make bound keys and values, and the dictionary
        // is the one too many. If keys were free, the count would be only about half the bound and
        // the list would pass.
        QTest::newRow("xml keys count") << xmlList("<dict>" + QByteArray("<key>k</key><true/>").repeated(bound / 2) + "</dict>")
                                        << Origin::outside << false;
        QTest::newRow("xml comments and declarations do not count")
            << xmlList("<array>" + QByteArray("<!-- <true/> -->").repeated(bound) + "<true/></array>") << Origin::outside
            << true;
        QTest::newRow("own file, xml, two hundred thousand values") << xmlTrues(200'000) << Origin::ownFile << true;
        {
            // The library writes a value that repeats once and refers to it everywhere.
            BinaryPlistWriter w;
            const int value = w.integer(1);
            // The file spells out all 200,000 references, so its size grows with the count. That
            // sets it apart from the shared levels above, where 17 small objects stand for 131,071
            // values and are refused even in an own file.
            const QList<int> places(200'000, value);
            QTest::newRow("own file, binary, one value in two hundred thousand places")
                << w.finish(w.array(places)) << Origin::ownFile << true;
        }
    }

    void valueCountIsBounded()
    {
        QFETCH(QByteArray, data);
        QFETCH(PropertyListGuard::Origin, origin);
        QFETCH(bool, accepted);
        QCOMPARE(PropertyList::fromData(data, origin).has_value(), accepted);
    }

    void oversizedListIsRefused()
    {
        // The text alone fills maxSize, and the tags around it push the data over. The list has
        // just one array and one string, so neither depth nor value count can be the cause of the
        // refusal. The string element opened here is closed in the next line.
        const QByteArray filler = QByteArray("<string>").append(QByteArray(PropertyListGuard::maxSize, 'x'));
        QVERIFY(!PropertyList::fromData(xmlList("<array>" + filler + "</string></array>")));
    }

    // A few keys read from a file come out as the whole tree would give them.
    void rootKeysMatchTheWholeTree_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QVariantMap>("expected");
        const QStringList keys{QStringLiteral("Name"), QStringLiteral("Nested")};
        const QByteArray nested = "<key>Nested</key><dict><key>List</key><array><integer>1</integer><true/></array></dict>";
        QTest::newRow("xml, other keys left out")
            << xmlList("<dict><key>Other</key><string>x</string><key>Name</key><string>Notes</string>" + nested
                       + "</dict>")
            << QVariantMap{{keys[0], QStringLiteral("Notes")},
                           {keys[1], QVariantMap{{QStringLiteral("List"), QVariantList{qint64(1), true}}}}};
        // Larger than a first read, so that the file is read in several.
        QTest::newRow("xml, larger than 64 KB")
            << xmlList("<dict><key>Padding</key><string>" + QByteArray(100'000, 'p')
                       + "</string><key>Name</key><string>Notes</string></dict>")
            << QVariantMap{{keys[0], QStringLiteral("Notes")}};
        {
            BinaryPlistWriter w;
            const int name = w.ascii("Name");
            QTest::newRow("binary, a repeated key: the last counts")
                << w.finish(w.dict({{name, w.ascii("First")}, {name, w.ascii("Last")}}))
                << QVariantMap{{keys[0], QStringLiteral("Last")}};
        }
        // A readable list whose root is no dictionary gives an empty map, not an empty optional;
        // the latter is kept for the cases in rootKeysOfNoPropertyList.
        QTest::newRow("root of another type") << xmlList("<array><string>Name</string></array>") << QVariantMap();
    }

    void rootKeysMatchTheWholeTree()
    {
        QFETCH(QByteArray, data);
        QFETCH(QVariantMap, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Info.plist"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
        // Closing flushes the buffered bytes; the reads below open the file again by its path.
        file.close();
        const QStringList keys{QStringLiteral("Name"), QStringLiteral("Nested")};
        QCOMPARE(PropertyList::readRootKeys(path, keys), std::optional<QVariantMap>(expected));
        QVariantMap whole = PropertyList::readFile(path)->toMap();
        // Cutting the full tree down to the wanted keys makes both ways of reading answer to the
        // same expected map.
        whole.removeIf([&keys](const auto& entry) { return !keys.contains(entry.key()); });
        QCOMPARE(whole, expected);
    }

    void rootKeysOfNoPropertyList()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Info.plist"));
        // Nothing has been written at this path yet, so this covers a missing file; the second
        // check covers a file whose content does not parse.
        QVERIFY(!PropertyList::readRootKeys(path, {QStringLiteral("Name")}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a list");
        file.close();
        QVERIFY(!PropertyList::readRootKeys(path, {QStringLiteral("Name")}));
    }

    // Dates far from 2001 and fractions of a second before it come back as
    // they went, however often they make the trip (the settings file makes
    // one at every change and every start). The XML form holds whole seconds.
    void datesSurviveEveryRoundTrip_data()
    {
        QTest::addColumn<QDateTime>("date");
        const auto utc = [](int year, int month, int day, QTime time) {
            return QDateTime(QDate(year, month, day), time, Qt::UTC);
        };
        // This date lies before 2001 but after 1970, so its offset is negative from one epoch and
        // positive from the other. Rounding a negative fraction the wrong way would shift the
        // result.
        QTest::newRow("1976, ending .750 s") << utc(1976, 5, 4, QTime(3, 2, 1, 750));
        QTest::newRow("1900") << utc(1900, 1, 1, QTime(0, 0));
        QTest::newRow("2100") << utc(2100, 6, 1, QTime(12, 0));
        QTest::newRow("half a second before 2001") << utc(2000, 12, 31, QTime(23, 59, 59, 500));
        QTest::newRow("a millisecond before 1970") << utc(1969, 12, 31, QTime(23, 59, 59, 999));
        QTest::newRow("the reference date") << utc(2001, 1, 1, QTime(0, 0));
        QTest::newRow("recent, with milliseconds") << utc(2026, 3, 1, QTime(12, 30, 15, 123));
        QTest::newRow("year 1") << utc(1, 1, 1, QTime(0, 0, 0, 1));
        QTest::newRow("year 9999") << utc(9999, 12, 31, QTime(23, 59, 59, 999));
    }

    void datesSurviveEveryRoundTrip()
    {
        QFETCH(QDateTime, date);
        const QString key = QStringLiteral("date");
        QVariant binary = QVariantMap{{key, date}};
        // Each trip starts from the result of the one before, so an error of one millisecond per
        // trip would add up instead of staying hidden.
        for (int trip = 0; trip < 3; ++trip)
            binary = PropertyList::fromData(PropertyList::toData(binary, PropertyList::Format::binary)).value();
        QCOMPARE(binary.toMap().value(key).toDateTime(), date);

        // Subtracting the milliseconds only moves back within the same second, so 23:59:59.999
        // becomes 23:59:59.000 and the day stays the same.
        const QDateTime whole = date.addMSecs(-date.time().msec());
        QVariant xml = QVariantMap{{key, whole}};
        for (int trip = 0; trip < 3; ++trip)
            xml = PropertyList::fromData(PropertyList::toData(xml, PropertyList::Format::xml)).value();
        QCOMPARE(xml.toMap().value(key).toDateTime(), whole);
    }

    // A date no QDateTime can hold reads as an invalid one, beside the others.
    void unrepresentableDatesReadAsInvalid()
    {
        BinaryPlistWriter w;
        // Seconds count from the start of 2001 in UTC. The last value is 8,400 days of 86,400
        // seconds plus a half: 23 years with 5 leap days, which gives 2024-01-01 00:00:00.500.
        const QList<double> seconds{std::nan(""), std::numeric_limits<double>::infinity(), -1e300, 1e300, 725760000.5};
        QList<QPair<int, int>> entries;
        for (qsizetype index = 0; index < seconds.size(); ++index)
            entries.append({w.ascii(QByteArray::number(index)), w.date(seconds.at(index))});
        const QVariantMap read = PropertyList::fromData(w.finish(w.dict(entries))).value().toMap();
        // A key that is absent from the map would also yield an invalid date below, so the size
        // check is what proves that the bad entries were kept.
        QCOMPARE(read.size(), seconds.size());
        for (qsizetype index = 0; index + 1 < seconds.size(); ++index)
            QVERIFY(!read.value(QString::number(index)).toDateTime().isValid());
        QCOMPARE(read.value(QString::number(seconds.size() - 1)).toDateTime(),
                 QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0, 500), Qt::UTC));
    }
};

QTEST_GUILESS_MAIN(TestPropertyList)
#include "tst_PropertyList.moc"
