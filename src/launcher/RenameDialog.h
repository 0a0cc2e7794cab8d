#pragma once

#include "LaunchModel.h"
#include "LaunchStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>


// The state of the rename card: the text being edited, loaded from each
// rename request the model opens. Commit saves through the store and closes
// the card; cancel only closes it. Both act on the request open at the time,
// so a second Return after the card closed changes nothing.
class RenameDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LaunchModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(LaunchStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY requestChanged)
    Q_PROPERTY(QString title READ title NOTIFY requestChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit RenameDialog(QObject* parent = nullptr);

    LaunchModel* model() const { return m_model; }
    void setModel(LaunchModel* model);
    LaunchStore* store() const { return m_store; }
    void setStore(LaunchStore* store);

    // Whether the model's dialog is a rename request.
    bool isOpen() const;
    // "Rename “name”" with the request's name.
    QString title() const;
    QString text() const { return m_text; }
    void setText(const QString& text);

    Q_INVOKABLE void commit();
    Q_INVOKABLE void cancel();

signals:
    void modelChanged();
    void storeChanged();
    void requestChanged();
    void textChanged();
    // A new request was loaded: the field takes the focus with the text in it.
    void prepared();

private:
    void prepare();
    QString requestName() const;

    QPointer<LaunchModel> m_model;
    QPointer<LaunchStore> m_store;
    QString m_text;
};
