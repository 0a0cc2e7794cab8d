#include "NameOrder.h"

#include <QTest>

class TestNameOrder : public QObject {
    Q_OBJECT

private slots:
    void ordersLikeTheFileManager()
    {
        QList<std::pair<QString, int>> names{
            {QStringLiteral("App 10"), 0}, {QStringLiteral("zeta"), 1},  {QStringLiteral("App 9"), 2},
            {QStringLiteral("app 9"), 3},  {QStringLiteral("Éclair"), 4}, {QStringLiteral("Beta"), 5},
        };
        NameOrder::sort(names, [](const auto& pair) { return pair.first; });
        QStringList sorted;
        for (const auto& [name, index] : names)
            sorted.append(name);
        // Equal names under case-insensitive comparison keep their order.
        QCOMPARE(sorted, (QStringList{QStringLiteral("App 9"), QStringLiteral("app 9"), QStringLiteral("App 10"),
                                      QStringLiteral("Beta"), QStringLiteral("Éclair"), QStringLiteral("zeta")}));
        QVERIFY(NameOrder::lessThan(QStringLiteral("App 9"), QStringLiteral("App 10")));
    }
};

QTEST_GUILESS_MAIN(TestNameOrder)
#include "tst_NameOrder.moc"
