#include <QtTest>
class TestEditorUi : public QObject { Q_OBJECT private slots: void placeholder() {} };
QTEST_MAIN(TestEditorUi)
#include "test_editor_ui.moc"
