/*
 * Holds one saved copy of the process nice value and the main thread's policy and parameters.
 * RestoreProcessPriority does nothing unless a save succeeded.
 */
#include "platform/process_priority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include <cerrno>

namespace {

bool saved = false;
int savedNice = 0;
int savedPolicy = SCHED_OTHER;
sched_param savedParam{};

}  // namespace

void SaveProcessPriority() {
  // getpriority can return -1 legitimately, so errno, cleared first, is the only failure signal.
  errno = 0;
  int nice = getpriority(PRIO_PROCESS, 0);
  if (errno != 0) return;
  if (pthread_getschedparam(pthread_self(), &savedPolicy, &savedParam) != 0) return;
  savedNice = nice;
  saved = true;
}

void RestoreProcessPriority() {
  if (!saved) return;
  setpriority(PRIO_PROCESS, 0, savedNice);
  pthread_setschedparam(pthread_self(), savedPolicy, &savedParam);
}

bool PinMainThreadToFirstProcessor() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
  // Pins to the lowest-numbered allowed processor; an empty mask gives false.
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    cpu_set_t first;
    CPU_ZERO(&first);
    CPU_SET(cpu, &first);
    return pthread_setaffinity_np(pthread_self(), sizeof first, &first) == 0;
  }
  return false;
}
