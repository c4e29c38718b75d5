#include "QV_Preload.h"

#include "QV_Sample.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <malloc.h>
#include <mutex>
#include <thread>

namespace {
// Workers, at most: beyond this the disk and the uploads on the main thread set the pace.
constexpr unsigned int MAX_WORKERS = 8;

enum class JobState { WAITING, DECODING, DONE, TAKEN };

struct Job {
    std::string path;
    bool sample;
    JobState state;
    ALLEGRO_BITMAP* bitmap;
    ALLEGRO_SAMPLE* decoded;
    bool unwanted; // discarded while being decoded: freed by its worker once done
};

void destroyDecoded(Job& job) {
    if (job.bitmap != nullptr) {
        al_destroy_bitmap(job.bitmap);
    }
    if (job.decoded != nullptr) {
        al_destroy_sample(job.decoded);
    }
    job.bitmap = nullptr;
    job.decoded = nullptr;
}

// Everything shared with the workers, behind one mutex. Made once and never destroyed: a
// fatal error ends the process with exit(), which must not meet a running worker's std::thread
// among the static destructors.
struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Job> jobs;
    size_t next = 0; // the first job no worker has started
    bool closing = false;
    int unclaimed = 0;
    std::vector<std::thread> workers;
};

Shared& shared() {
    static Shared* instance = new Shared();
    return *instance;
}

void decode(Job& job) {
    if (job.sample) {
        // A file that fails is met again by its loader, which reports it.
        std::string message;
        job.decoded = QV_Sample::decode(job.path, message);
    } else {
        job.bitmap = al_load_bitmap(job.path.c_str());
    }
}

void work() {
    Shared& s = shared();
    // Decoded into plain memory: this thread has no display, and only the caller's thread may
    // make textures.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    std::unique_lock<std::mutex> lock(s.mutex);
    while (true) {
        s.changed.wait(lock, [&s] { return s.closing || s.next < s.jobs.size(); });
        if (s.closing) {
            return;
        }
        const size_t index = s.next++;
        if (s.jobs[index].state != JobState::WAITING) {
            continue; // the caller took it over
        }
        s.jobs[index].state = JobState::DECODING;
        Job job = s.jobs[index];
        lock.unlock();
        decode(job);
        lock.lock();
        // A job being decoded stays in the queue, so the index still names this job.
        if (s.jobs[index].unwanted) {
            destroyDecoded(job);
            s.jobs[index].state = JobState::TAKEN;
        } else {
            s.jobs[index].bitmap = job.bitmap;
            s.jobs[index].decoded = job.decoded;
            s.jobs[index].state = JobState::DONE;
        }
        s.changed.notify_all();
    }
}

void queue(const std::vector<std::string>& paths, bool sample) {
    if (paths.empty()) {
        return;
    }
    Shared& s = shared();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.closing = false;
        // Once everything queued has been handed out, no worker holds a job: the list starts
        // afresh instead of growing with every screen that queues.
        if (std::all_of(s.jobs.begin(), s.jobs.end(),
                        [](const Job& job) { return job.state == JobState::TAKEN; })) {
            s.jobs.clear();
            s.next = 0;
        }
        for (const std::string& path : paths) {
            s.jobs.push_back({path, sample, JobState::WAITING, nullptr, nullptr, false});
        }
    }
    s.changed.notify_all();
    // Between screens the workers wait for the next queue; at the process's end they are
    // stopped before the library shuts down (registered after it, so called before it).
    static const bool stoppedAtExit = std::atexit(QV_Preload::finish) == 0;
    (void)stoppedAtExit;
    if (s.workers.empty()) {
        const unsigned int cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned int i = 0; i < std::min(cores, MAX_WORKERS); ++i) {
            s.workers.emplace_back(work);
        }
    }
}

// The finished job for `path`, waiting while it is being decoded; null when there is none to
// hand out. A job not started yet is withdrawn, and null returned.
Job* claim(const std::string& path, bool sample) {
    Shared& s = shared();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (Job& job : s.jobs) {
        if (job.path != path || job.sample != sample || job.state == JobState::TAKEN || job.unwanted) {
            continue;
        }
        if (job.state == JobState::WAITING) {
            job.state = JobState::TAKEN;
            return nullptr;
        }
        s.changed.wait(lock, [&job] { return job.state == JobState::DONE; });
        job.state = JobState::TAKEN;
        return &job; // the job's fields are no longer touched by any worker
    }
    return nullptr;
}
} // namespace

void QV_Preload::queueImages(const std::vector<std::string>& paths) {
    queue(paths, false);
}

void QV_Preload::queueSamples(const std::vector<std::string>& paths) {
    queue(paths, true);
}

ALLEGRO_BITMAP* QV_Preload::takeBitmap(const std::string& path) {
    Job* job = claim(path, false);
    if (job == nullptr || job->bitmap == nullptr) {
        return nullptr;
    }
    ALLEGRO_BITMAP* bitmap = job->bitmap;
    job->bitmap = nullptr;
    return bitmap;
}

ALLEGRO_SAMPLE* QV_Preload::takeSample(const std::string& path) {
    Job* job = claim(path, true);
    if (job == nullptr) {
        return nullptr;
    }
    ALLEGRO_SAMPLE* sample = job->decoded;
    job->decoded = nullptr;
    return sample;
}

void QV_Preload::discardImages(const std::vector<std::string>& paths) {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (Job& job : s.jobs) {
        if (job.sample || job.state == JobState::TAKEN ||
            std::find(paths.begin(), paths.end(), job.path) == paths.end()) {
            continue;
        }
        // Never waited for: the screen that discards goes on at once.
        if (job.state == JobState::DECODING) {
            job.unwanted = true;
        } else {
            destroyDecoded(job);
            job.state = JobState::TAKEN;
        }
    }
}

void QV_Preload::finish() {
    Shared& s = shared();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.closing = true;
    }
    s.changed.notify_all();
    for (std::thread& worker : s.workers) {
        worker.join();
    }
    s.workers.clear();
    s.unclaimed = 0;
    for (Job& job : s.jobs) {
        if (job.state == JobState::DONE) {
            ++s.unclaimed;
        }
        destroyDecoded(job);
    }
    s.jobs.clear();
    s.next = 0;
    // Decoding freed most of what it took, in the workers' own heaps, where it would stay
    // resident: given back to the system.
    malloc_trim(0);
}

int QV_Preload::getUnclaimed() {
    return shared().unclaimed;
}
