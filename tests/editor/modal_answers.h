#pragma once
// Answers the modal boxes that open while a test runs, in order, and records "title|text" of
// each; a box nobody expected is closed, so that the test goes on and fails on `seen`.

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

class ModalAnswers : public QObject {
public:
    using Action = std::function<void(QWidget*)>;

    ModalAnswers()
    {
        poll_.setInterval(5);
        connect(&poll_, &QTimer::timeout, this, [this] { look(); });
        poll_.start();
    }
    ModalAnswers& then(Action a)
    {
        actions_.append(std::move(a));
        return *this;
    }
    QStringList seen;

    static Action button(QMessageBox::StandardButton which)
    {
        return [which](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            box->button(which)->click();
        };
    }
    static Action type(const QString& text)
    {
        return [text](QWidget* w) {
            auto* in = qobject_cast<QInputDialog*>(w);
            QVERIFY(in);
            in->setTextValue(text);
            in->accept();
        };
    }
    // Saves a picture of the box as `name` into the folder PIPOEDIT_SHOTS names (when it is
    // set, to look at), then answers it with `then`.
    static Action shotThen(const QString& name, Action then)
    {
        return [name, then](QWidget* w) {
            if (!qEnvironmentVariableIsEmpty("PIPOEDIT_SHOTS"))
                w->grab().save(qEnvironmentVariable("PIPOEDIT_SHOTS") + QLatin1Char('/') + name);
            then(w);
        };
    }
    static Action close()
    {
        return [](QWidget* w) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        };
    }

private:
    void look()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == current_)
            return;
        current_ = w;
        QString text;
        if (auto* box = qobject_cast<QMessageBox*>(w))
            text = box->text();
        else if (auto* in = qobject_cast<QInputDialog*>(w))
            text = in->labelText();
        seen << w->windowTitle() + QLatin1Char('|') + text;
        Action a = actions_.isEmpty() ? close() : actions_.takeFirst();
        a(w);
    }

    QList<Action> actions_;
    QPointer<QWidget> current_;
    QTimer poll_;
};
