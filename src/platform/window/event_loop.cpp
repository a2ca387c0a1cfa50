/*
 * Runs the program's work one piece at a time, from three queues of calls and a list of timers
 * kept in one shared state. Other code only adds to the queues; WaitFor takes the work out, lets
 * Qt deliver its events when there is none, and sleeps when that brings nothing new. WaitFor may
 * be entered again from inside a call, and Quit ends all its levels. The state has no lock, so it
 * belongs to one thread.
 */
#include "platform/window/event_loop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <vector>

#include "platform/window/automation.h"
#include "platform/window/internal/frame.h"
#include "platform/window/internal/loop.h"

namespace qalt::platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kPollInterval{30};

// The flag marks what TakePendingTap looks for: taps, and also cancel keys.
struct Call {
  std::function<void()> run;
  bool is_tap = false;
};

struct RunningTimer {
  const Timer* owner = nullptr;
  Id id;
  std::function<void()> tick;
  milliseconds period{};
  Clock::time_point due;
};

struct LoopState {
  std::deque<Call> posted;
  std::deque<Call> input;
  std::deque<Call> for_main_window;
  std::vector<RunningTimer> timers;
  std::function<void()> input_hook;
  int depth = 0;
  bool quitting = false;
  bool polling = false;
  Clock::time_point next_poll;
};

// Never destroyed, because a static object's timer stops as late as the process's end.
LoopState& State() {
  static LoopState& state = *new LoopState;
  return state;
}

void Enqueue(std::deque<Call>& queue, Call call) {
  queue.push_back(std::move(call));
  // WaitForHost may be asleep inside Qt, which knows nothing of these queues.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

bool RunFirst(std::deque<Call>& queue) {
  if (queue.empty()) return false;
  // The call leaves the queue before it runs, because it may enter a nested WaitFor, which would
  // otherwise run it again.
  const Call call = std::move(queue.front());
  queue.pop_front();
  call.run();
  return true;
}

RunningTimer* EarliestTimer() {
  const auto earliest = std::ranges::min_element(State().timers, {}, &RunningTimer::due);
  return earliest == State().timers.end() ? nullptr : &*earliest;
}

RunningTimer* FindTimer(Id id) {
  const auto found = std::ranges::find(State().timers, id, &RunningTimer::id);
  return found == State().timers.end() ? nullptr : &*found;
}

bool RunDueTimer() {
  RunningTimer* timer = EarliestTimer();
  if (!timer || timer->due > Clock::now()) return false;
  // Set before the tick, which may stop the timer or run a nested loop. Counting from now drops
  // missed ticks: with a period of 100 ms, a tick due at 1000 but run at 1350 is next due at 1450.
  timer->due = Clock::now() + timer->period;
  // A copy, because the tick may stop its own timer.
  const std::function<void()> tick = timer->tick;
  tick();
  return true;
}

// Does one piece of the program's work, if there is any.
bool RunNext() {
  LoopState& state = State();
  const bool painted = Frame::Exists() && Frame::Get().Settle();
  // The first source that has work ends the round, so a due timer waits until the queues are
  // empty. Calls for the main window run only in the outermost loop, where the depth is 1, and
  // stay queued during nested ones.
  return RunFirst(state.posted) || RunFirst(state.input) ||
         (state.depth == 1 && RunFirst(state.for_main_window)) || RunDueTimer() || painted;
}

void WaitForHost() {
  // Nothing is connected to the alarm; its going off is enough to end the wait. The time left is
  // rounded up, so 2.3 ms becomes 3, as waking early would find nothing due. An overdue timer
  // gives 0.
  QTimer alarm;
  if (const RunningTimer* timer = EarliestTimer()) {
    constexpr milliseconds kLongestSleep = std::chrono::hours(1);
    alarm.setTimerType(Qt::PreciseTimer);
    alarm.start(std::clamp(std::chrono::ceil<milliseconds>(timer->due - Clock::now()),
                           milliseconds(0), kLongestSleep));
  }
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

void loop::WaitFor(const bool& done) {
  LoopState& state = State();
  ++state.depth;
  // Serving Qt may queue new work, so RunNext is asked once more before the hook runs or the loop
  // sleeps. While a hook is set, the loop does not sleep.
  bool host_is_served = false;
  while (!done && !state.quitting) {
    if (RunNext()) {
      host_is_served = false;
    } else if (!host_is_served) {
      QCoreApplication::processEvents();
      host_is_served = true;
    } else if (const std::function<void()> hook = state.input_hook) {
      hook();
      host_is_served = false;
    } else {
      WaitForHost();
    }
  }
  --state.depth;
}

void loop::QueueKey(KeyPress press) {
  const bool is_tap = IsCancelKey(press.key);
  Enqueue(State().input, {[press = std::move(press)] { Frame::Get().HandleKey(press); }, is_tap});
}

void loop::QueueInput(std::function<void()> deliver) {
  Enqueue(State().input, {std::move(deliver)});
}

void loop::QueueTap(std::function<void()> deliver) {
  Enqueue(State().input, {std::move(deliver), true});
}

void loop::QueueForMainWindow(std::function<void()> call) {
  Enqueue(State().for_main_window, {std::move(call)});
}

bool loop::IsPolling() { return State().polling; }

void RunEventLoop() {
  LoopState& state = State();
  loop::WaitFor(state.quitting);
  // Cleared only here, after the nested loops have seen it, so that the loop can be run again.
  // Calls left over are dropped, but timers stay, as they belong to their Timer objects.
  state.quitting = false;
  state.posted.clear();
  state.input.clear();
  state.for_main_window.clear();
}

void Quit() { State().quitting = true; }

bool IsQuitting() { return State().quitting; }

void PostCall(std::function<void()> call) { Enqueue(State().posted, {std::move(call)}); }

bool TakePendingTap() {
  LoopState& state = State();
  if (!Frame::Exists()) return false;
  // Long work may ask often, so Qt is served at most once per interval. IsPolling is true
  // meanwhile.
  if (Clock::now() >= state.next_poll) {
    state.polling = true;
    QCoreApplication::processEvents();
    state.polling = false;
    state.next_poll = Clock::now() + kPollInterval;
  }
  // With a key, a tap and another key queued, the first two are removed and the last key stays.
  const auto tap = std::ranges::find_if(state.input, &Call::is_tap);
  if (tap == state.input.end()) return false;
  // What was pressed before it was not meant for the question that the tap brings up.
  state.input.erase(state.input.begin(), tap + 1);
  return true;
}

Timer::Timer(Id id, std::function<void()> tick) : id_(id), tick_(std::move(tick)) {}
Timer::~Timer() { Stop(); }

void Timer::Start(milliseconds period) {
  Stop();
  // A timer with a period of 0 would be due at every round, and WaitFor would never get to serve
  // Qt.
  period = std::max(period, milliseconds(1));
  State().timers.push_back({this, id_, tick_, period, Clock::now() + period});
}

void Timer::Stop() {
  // Matched by owner, so another Timer with the same id keeps running.
  std::erase_if(State().timers, [this](const RunningTimer& timer) { return timer.owner == this; });
}

WaitCursor::WaitCursor() {
  if (Frame::Exists()) Frame::Get().AddWaiters(1);
}

WaitCursor::~WaitCursor() {
  if (Frame::Exists()) Frame::Get().AddWaiters(-1);
}

void automation::SetInputHook(std::function<void()> hook) { State().input_hook = std::move(hook); }

std::optional<milliseconds> automation::TimerPeriod(Id timer) {
  const RunningTimer* running = FindTimer(timer);
  return running ? std::optional(running->period) : std::nullopt;
}

void automation::FireTimer(Id timer) {
  // Only makes the timer due. The tick runs later from the loop, after any queued calls.
  if (RunningTimer* running = FindTimer(timer)) running->due = Clock::now();
}

}  // namespace qalt::platform
