#include "slider_handle.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

namespace korvel::test {

namespace {

// The slider's look as its style sees it, from its public state.
QStyleOptionSlider SliderOption(QSlider* slider) {
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = slider->orientation();
    if (opt.orientation == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = slider->sliderPosition();
    opt.sliderValue = slider->value();
    opt.singleStep = slider->singleStep();
    opt.pageStep = slider->pageStep();
    opt.tickPosition = slider->tickPosition();
    opt.tickInterval = slider->tickInterval();
    // A vertical slider has its minimum at the bottom unless its appearance is inverted.
    opt.upsideDown = (opt.orientation == Qt::Vertical) != slider->invertedAppearance();
    opt.direction = Qt::LeftToRight;
    opt.subControls = QStyle::SC_All;
    return opt;
}

QPoint HandleCentreFor(QSlider* slider, const QStyleOptionSlider& opt) {
    return slider->style()
        ->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider)
        .center();
}

}  // namespace

QPoint HandleCentre(QSlider* slider) {
    return HandleCentreFor(slider, SliderOption(slider));
}

QPoint HandleAt(QSlider* slider, int value) {
    QStyleOptionSlider opt = SliderOption(slider);
    opt.sliderPosition = value;
    opt.sliderValue = value;
    return HandleCentreFor(slider, opt);
}

}  // namespace korvel::test
