// The file dialog the console opens (here the filter file import) in the console's skin: every
// label stands out from the dialog's background, and the list's columns are not cut. A picture
// of it is written to the build folder for people to look at (docs/file_dialog_en.png).

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "eq_window_fixture.h"

namespace korvel::test {
namespace {

// The largest grey level difference between a pixel of r and the colour at its top left corner
// (the background the text stands on).
int TextContrast(const QImage& image, const QRect& r) {
    const int background = qGray(image.pixel(r.topLeft()));
    int contrast = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            contrast = std::max(contrast, std::abs(qGray(image.pixel(x, y)) - background));
    }
    return contrast;
}

class FileDialogLook : public SkinnedWindowTest {};

TEST_F(FileDialogLook, LabelsStandOutAndColumnsAreWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"front left.txt", "subwoofer filters for the long drive.txt"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Filter 1: ON PK Fc 100 Hz Gain 3.0 dB Q 1.41\n");
    }
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        seen = true;
        dialog->setDirectory(dir.path());
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        // Let the folder's listing arrive.
        EXPECT_TRUE(QTest::qWaitFor(
            [list] { return list && list->model()->rowCount(list->rootIndex()) >= 2; }, 3000));
        QApplication::processEvents();
        const QImage picture = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
        picture.save(QDir::current().filePath("file_dialog_en.png"));

        constexpr int kLegible = 100;  // grey levels between text and background
        int labels = 0;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            ++labels;
            const QRect r(label->mapTo(dialog, QPoint()), label->size());
            EXPECT_GE(TextContrast(picture, r), kLegible) << label->text().toStdString();
        }
        EXPECT_GE(labels, 2) << "\"Look in\" and \"File name\" at least";

        ASSERT_NE(list, nullptr);
        QHeaderView* header = list->header();
        int used = 0;
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << "column " << c;
            used += header->sectionSize(c);
        }
        EXPECT_LE(used, list->viewport()->width()) << "every column in view";
        dialog->reject();
    });
    poll.start(20);
    W<QAction>(QStringLiteral("actEqImport"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace korvel::test
