// Nothing of the main page is cut off in any language: every text control is at least as large
// as it asks to be once the page is laid out, on every page set; and the page of every model
// fits the window's design size without controls overlapping.

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>

#include "main_page_fixture.h"
#include "ui/main/channel_selector.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

class TextFit : public ::testing::TestWithParam<const char*> {
  protected:
    void TearDown() override { LoadLanguage("lan_en.xml"); }
};

// Width a line edit has for its text: inside its frame and padding (as its style draws them)
// and its text margins, less the two pixels it keeps at each side.
int TextArea(QLineEdit* e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth =
        e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins m = e->textMargins();
    return r.width() - m.left() - m.right() - 2 * 2;
}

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
            const int need = e->fontMetrics().horizontalAdvance(e->text());
            if (TextArea(e) < need) {
                cut << QStringLiteral("%1 '%2' %3 < %4")
                           .arg(name, e->text())
                           .arg(TextArea(e))
                           .arg(need);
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

// Visible named controls of root that overlap without one containing the other, and those that
// reach outside root (the strips only when they scroll).
QStringList Overlaps(QWidget* root, const QWidget* scroller, bool scrolls) {
    struct Placed {
        QWidget* w;
        QRect r;
    };
    std::vector<Placed> placed;
    QStringList found;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") ||
            !w->isVisibleTo(root) || w->width() <= 0 || w->height() <= 0) {
            continue;
        }
        const QRect r(w->mapTo(root, QPoint(0, 0)), w->size());
        const bool inStrips = scroller->isAncestorOf(w) && w != scroller;
        if (!root->rect().contains(r) && !(inStrips && scrolls)) {
            found << QStringLiteral("%1 outside the page").arg(w->objectName());
        }
        placed.push_back({w, r});
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const QRect& a = placed[i].r;
            const QRect& b = placed[j].r;
            const bool nested =
                placed[i].w->isAncestorOf(placed[j].w) || placed[j].w->isAncestorOf(placed[i].w);
            if (!nested && a.intersects(b) && !a.contains(b) && !b.contains(a)) {
                found << placed[i].w->objectName() + " / " + placed[j].w->objectName();
            }
        }
    }
    return found;
}

// The models of the eight page sets: 6, 8, 10, 12, 16, 14, 9 and 10 outputs.
constexpr int kPageModels[] = {0, 1, 3, 2, 10, 13, 12, 4};
constexpr QSize kPageSize(1328, 677);  // the window's design size below the app bar

TEST_P(TextFit, EveryModelFitsTheWindow) {
    ASSERT_TRUE(LoadLanguage(QString::fromLatin1(GetParam())));
    QStringList scrolling;
    for (int model : kPageModels) {
        SCOPED_TRACE("model " + std::to_string(model));
        DspParams p = ModelParams(model);
        for (int i = 0; i < kMaxOutputs; ++i) {
            p.outputs[i].level = 599;
            p.outputs[i].delay = 850;
            p.outputs[i].phase = i % 2 != 0;
        }
        p.selectedOutput = 1;
        p.linkGroups[9] = 0x0603;  // badges with two digits
        ui::MainClientArea area(p);
        ui::TextTable::Instance().Apply(&area);
        area.RetranslateLists();
        area.SetDelayUnit(1);
        area.RefreshModelParts();
        const QSize least = area.minimumSizeHint();
        EXPECT_LE(least.width(), kPageSize.width());
        EXPECT_LE(least.height(), kPageSize.height());
        area.resize(kPageSize);
        area.show();
        QApplication::processEvents();

        auto* scroller = area.findChild<QScrollArea*>();  // the strips' frame
        ASSERT_NE(scroller, nullptr);
        const bool scrolls = scroller->horizontalScrollBar()->maximum() > 0;
        if (scrolls) {
            scrolling << QString::number(model);
        }
        QStringList cut = CutOff(&area);
        QStringList overlaps = Overlaps(&area, scroller, scrolls);
        for (QStringList* list : {&cut, &overlaps}) {
            if (list->size() > 12) {
                *list = list->mid(0, 12) << QString("... %1 more").arg(list->size() - 12);
            }
        }
        EXPECT_TRUE(cut.isEmpty()) << cut.join("; ").toStdString();
        EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join("; ").toStdString();
    }
    // Every model's strips fit side by side in English; longer languages may scroll them.
    if (QString::fromLatin1(GetParam()) == "lan_en.xml") {
        EXPECT_TRUE(scrolling.isEmpty()) << scrolling.join(", ").toStdString();
    }
    std::printf("strips scrolling in %s: %s\n", GetParam(),
                scrolling.isEmpty() ? "none" : qPrintable(scrolling.join(", ")));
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
