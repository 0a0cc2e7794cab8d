#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// A list of `count` rows that hold nothing but their index, for a Repeater
// that draws one item per row (the page dots). Unlike a Repeater over a
// plain number, which remakes every item when the number changes, a new
// count reaches the view as rows inserted or removed at the end, so the
// items of the rows that stay are kept.
class CountListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Counted lists are made in C++.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit CountListModel(QObject* parent = nullptr);

    int count() const { return m_count; }
    // A negative count counts as none.
    void setCount(int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

signals:
    void countChanged();

private:
    int m_count = 0;
};
