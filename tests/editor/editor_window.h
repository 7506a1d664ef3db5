#pragma once
// The main window of an editor in a fixture's game folder, shown, with the helpers the window
// tests drive it by: clicks and moves on the canvas, the tools' radio buttons, timer ticks.

#include "editor_fixture.h"

#include "ui/frm_main.h"
#include "ui/map_canvas.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QWheelEvent>
#include <QtTest>

template <typename T>
T* child(QObject* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c)
        qWarning("no child %s", name);
    return c;
}

inline void wheel(QWidget* w, QPoint at, int delta, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWheelEvent ev(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &ev);
}

// Points the editor's remembered settings at `folder`, so that no test sees another's (or the
// user's).
inline QString useConfigFolder(const QString& folder)
{
    qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
    return folder;
}

struct Editor {
    explicit Editor(bool withData = true) : fx(withData), config(useConfigFolder(fx.gameDir() + QStringLiteral("/config"))), w(fx.editorDir())
    {
        w.show();
        QVERIFY2(QTest::qWaitForWindowExposed(&w), "the main window was never shown");
        canvas = child<pipoedit::MapCanvas>(&w, "ptrDisp");
        list1 = child<QListWidget>(&w, "List1");
        list2 = child<QListWidget>(&w, "List2");
    }
    void click(QPoint at, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(canvas, b, {}, at); }
    void move(QPoint at, Qt::MouseButtons held = Qt::NoButton)
    {
        QMouseEvent ev(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(canvas, &ev);
    }
    void tool(const char* name) { child<QRadioButton>(&w, name)->click(); }
    void selectEnemy(const char* letter) { list2->setCurrentItem(list2->findItems(QLatin1String(letter), Qt::MatchExactly).first()); }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            w.timerTick();
    }
    EditorFixture fx;
    QString config;
    pipoedit::FrmMain w;
    pipoedit::MapCanvas* canvas = nullptr;
    QListWidget* list1 = nullptr;
    QListWidget* list2 = nullptr;
};
