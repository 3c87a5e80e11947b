#include "host/console_host.h"

#include <functional>
#include <utility>

#include "core/protocol/image_sync.h"
#include "link/hid_backend.h"
#include "link/transport.h"

namespace korvel {

namespace {
// Timer 1 runs only while a processor is connected, and then only when it has work: once per
// device-information poll. The read starts as soon as the first information is in.
constexpr int kPollPeriodMs = 300;
constexpr int kSyncTimersMs = 100;
}  // namespace

// Everything the link threads report is handed to the window thread through the event queue,
// in arrival order; the protocol core is only ever touched on that thread.
class ConsoleHost::LinkEventsToHost : public link::LinkEvents {
  public:
    explicit LinkEventsToHost(ConsoleHost* host) : host_(host) {}
    void OnConnected(bool bootLoader) override {
        ++host_->connectionsReported_;
        Post([h = host_, bootLoader] { h->OnConnected(bootLoader); });
    }
    void OnReport(const HidReport& report) override {
        Post([h = host_, report] { h->OnReport(report); });
    }
    void OnRemoved(int unsentReports) override {
        ++host_->removalsReported_;
        Post([h = host_, unsentReports] { h->OnRemoved(unsentReports); });
    }
    void OnForeignDevice(const link::HidDeviceInfo& device) override {
        Post([h = host_, pid = int(device.productId), path = QString::fromStdString(device.path)] {
            emit h->foreignDevice(pid, path);
        });
    }
    void OnDiagnosis(const link::LinkDiagnosis& diagnosis) override {
        Post([h = host_, diagnosis] {
            h->diagnosis_ = diagnosis;
            h->diagnosisSince_.start();
            emit h->diagnosisChanged();
        });
    }

  private:
    void Post(std::function<void()> call) { host_->posted_.Post(std::move(call)); }
    ConsoleHost* host_;
};

ConsoleHost::ConsoleHost(std::unique_ptr<link::HidBackend> backend, QObject* parent)
    : QObject(parent),
      core_(std::make_unique<ConsoleCore>()),
      backend_(std::move(backend)),
      events_(std::make_unique<LinkEventsToHost>(this)) {
    core_->tx.alert = [this](const std::string& text) {
        const QString message = QString::fromStdString(text);
        posted_.Post([this, message] { emit alert(message); });
    };
    if (backend_)
        transport_ = std::make_unique<link::Transport>(*backend_, core_->tx, *events_);
    timer1_.setInterval(kPollPeriodMs);
    timer1_.setTimerType(Qt::PreciseTimer);
    timer3_.setInterval(kSyncTimersMs);
    timer3_.setTimerType(Qt::PreciseTimer);  // in step with timer 4 while both run
    timer4_.setInterval(kSyncTimersMs);
    // An edit waits at most one period for its write: a coarse timer may stretch it by 5 %.
    timer4_.setTimerType(Qt::PreciseTimer);
    timer5_.setInterval(kSyncTimersMs);
    connect(&timer1_, &QTimer::timeout, this, &ConsoleHost::PollTick);
    connect(&timer3_, &QTimer::timeout, this, &ConsoleHost::graphSyncTick);
    connect(&timer4_, &QTimer::timeout, this,
            [this] { quietSyncTicks_ = core_->sync.Timer4Tick() == 0 ? quietSyncTicks_ + 1 : 0; });
    connect(&timer5_, &QTimer::timeout, this, [this] {
        core_->sync.Timer5Tick();
        ApplyTimerFlags();
    });
}

ConsoleHost::~ConsoleHost() {
    if (transport_)
        transport_->Stop();
    core_->tx.alert = nullptr;
}

void ConsoleHost::Start() {
    if (transport_)
        transport_->Start();
    started_ = true;
    ApplyGraphTick();
}

void ConsoleHost::SetInputResting(bool resting) {
    inputResting_ = resting;
    ApplyGraphTick();
}

void ConsoleHost::ApplyGraphTick() {
    const bool run = started_ && (!inputResting_ || connected());
    if (run == timer3_.isActive())
        return;
    run ? timer3_.start() : timer3_.stop();
}

bool ConsoleHost::connected() const {
    return core_->tx.connected.load();
}

bool ConsoleHost::bootLoaderConnected() const {
    return transport_ && connected() && transport_->bootLoaderDevice();
}

void ConsoleHost::RequestPresetLoad(uint8_t preset) {
    core_->sync.RequestPresetLoad(preset);
    ApplyTimerFlags();
}

bool ConsoleHost::TransmitIdle() {
    return core_->tx.ring().Empty();
}

long ConsoleHost::reportsWritten() const {
    return transport_ ? transport_->reportsWritten() : 0;
}

int ConsoleHost::ChangesOwed() {
    if (!transport_ || !connected() || bootLoaderConnected() || !ModelOwesProcessor())
        return 0;
    return transport_->changesWaiting() + PendingImageWrites(core_->params) +
           (core_->state.storePresetPending ? 1 : 0);
}

bool ConsoleHost::ModelOwesProcessor() const {
    // A processor that restarts on purpose (firmware update, factory reset) owes nothing.
    const LinkState& st = core_->state;
    return st.readChannelDone && st.readSystemDone && !st.restartExpected;
}

ConsoleHost::LinkMark ConsoleHost::linkMark() const {
    return {removalsReported_.load(), connectionsReported_.load()};
}

bool ConsoleHost::removalPending() const {
    return removalsHandled_ != removalsReported_.load();
}

void ConsoleHost::ApplyTimerFlags() {
    ApplyGraphTick();
    const LinkState& st = core_->state;
    if (st.timer4Running != timer4_.isActive()) {
        if (st.timer4Running) {
            timer4_.start();
            // The graph's tick goes with the image writes' tick: one wake-up for both.
            if (timer3_.isActive())
                timer3_.start();
        } else {
            timer4_.stop();
        }
    }
    if (st.timer5Running != timer5_.isActive()) {
        st.timer5Running ? timer5_.start() : timer5_.stop();
    }
    emit linkStateChanged();
}

void ConsoleHost::PollTick() {
    core_->sync.PollTick();
    ApplyTimerFlags();
    // Offline nothing changes until the next connection.
    if (!connected())
        timer1_.stop();
}

void ConsoleHost::OnConnected(bool bootLoader) {
    if (!bootLoader)
        core_->sync.OnProcessorFound();
    else if (!core_->sync.OnBootLoaderFound())
        emit bootLoaderFound();
    // The first poll goes out at once, the next ones one period apart.
    PollTick();
    if (connected())
        timer1_.start();
}

void ConsoleHost::OnReport(const HidReport& report) {
    core_->dispatcher.Dispatch(report);
    core_->sync.StartReadIfReady();
    ApplyTimerFlags();
}

void ConsoleHost::OnRemoved(int unsentReports) {
    ++removalsHandled_;
    LinkState& st = core_->state;
    // Only a model that holds the processor's values can owe it changes.
    const bool writing = ModelOwesProcessor();
    st.restartExpected = false;
    const int lost = writing ? unsentReports + PendingImageWrites(core_->params) : 0;
    core_->sync.OnDeviceRemoved();
    PollTick();
    emit deviceRemoved();
    if (lost > 0)
        emit changesNotWritten(lost);
    // What followed the removal (an abandoned firmware transfer) changed the state once more.
    emit linkStateChanged();
}

}  // namespace korvel
