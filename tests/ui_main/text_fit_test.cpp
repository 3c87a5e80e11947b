// Nothing of the main page is cut off in any language: every text control is at least as large
// as it asks to be once the page is laid out, on every page set.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include "main_page_fixture.h"
#include "ui/main/channel_selector.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

class TextFit : public ::testing::TestWithParam<const char*> {
  protected:
    void TearDown() override { LoadLanguage("lan_en.xml"); }
};

// Names of the visible text controls on the shown page that are smaller than their text needs.
QStringList CutOff(QWidget* root) {
    QStringList cut;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || w->width() <= 0) {
            continue;
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->text().isEmpty()) {
            continue;  // indicators without text have a fixed size
        }
        const QString name = w->objectName().isEmpty()
                                 ? QString("<%1>").arg(w->metaObject()->className())
                                 : w->objectName();
        if (auto* sel = qobject_cast<ui::ChannelSelector*>(w)) {
            // Names run bottom to top along the bar.
            if (sel->height() < sel->sizeHint().height()) {
                cut << name + " '" + sel->text() + "'";
            }
        } else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                   qobject_cast<QComboBox*>(w)) {
            const QSize hint = w->sizeHint();
            if (w->width() < hint.width() || w->height() < hint.height() - 2) {
                QString text;
                if (auto* b = qobject_cast<QAbstractButton*>(w))
                    text = b->text();
                if (auto* l = qobject_cast<QLabel*>(w))
                    text = l->text();
                if (auto* c = qobject_cast<QComboBox*>(w))
                    text = c->currentText();
                cut << QStringLiteral("%1 '%2' %3x%4 < %5x%6")
                           .arg(name, text)
                           .arg(w->width())
                           .arg(w->height())
                           .arg(hint.width())
                           .arg(hint.height());
            }
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const int need = e->fontMetrics().horizontalAdvance(e->text()) + 4;
            if (e->contentsRect().width() < need) {
                cut << name + " '" + e->text() + "'";
            }
        }
    }
    return cut;
}

TEST_P(TextFit, NothingCutOffOnAnyPage) {
    ASSERT_TRUE(LoadLanguage(QString::fromLatin1(GetParam())));
    DspParams p = ModelParams(2);
    for (int i = 0; i < kMaxOutputs; ++i) {
        p.outputs[i].level = 599;  // the widest level text
        p.outputs[i].delay = 850;  // the widest delay
        p.outputs[i].phase = i % 2 != 0;
    }
    p.linkGroups[9] = 0x0600;  // a badge with two digits
    ui::MainClientArea area(p);
    ui::TextTable::Instance().Apply(&area);
    area.RetranslateLists();
    area.SetDelayUnit(1);
    area.RefreshModelParts();
    area.show();
    auto* strips = area.findChild<QStackedWidget*>("tabOutNCh");
    auto* curves = area.findChild<QStackedWidget*>("tabCurveNCh");
    for (int page = 0; page < strips->count(); ++page) {
        strips->setCurrentIndex(page);
        curves->setCurrentIndex(page);
        area.resize(area.sizeHint());
        QApplication::processEvents();
        QStringList cut = CutOff(&area);
        if (cut.size() > 12) {
            cut = cut.mid(0, 12) << QString("... %1 more").arg(cut.size() - 12);
        }
        EXPECT_TRUE(cut.isEmpty()) << "page " << page << ": " << cut.join("; ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit,
                         ::testing::Values("lan_en.xml", "lan_deutsch.xml", "lan_French.xml",
                                           "lan_Italian.xml", "lan_cn.xml"),
                         [](const auto& info) {
                             QString n = QString::fromLatin1(info.param);
                             return n.mid(4, n.size() - 8).toStdString();
                         });

}  // namespace
}  // namespace korvel::test
