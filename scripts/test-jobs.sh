# Sourced by test.sh and sanitize.sh: sets `test_jobs`, how many tests CTest runs side
# by side. That is the CPUs this process may run on (nproc follows its CPU affinity,
# as taskset or a container's cpuset sets it), or fewer when its control group's CPU
# quota allows fewer. KALVO_TEST_JOBS=N chooses N instead.
test_jobs=$(nproc)
quota=""
period=""
if [[ -r /sys/fs/cgroup/cpu.max ]]; then
  read -r quota period </sys/fs/cgroup/cpu.max
elif [[ -r /sys/fs/cgroup/cpu/cpu.cfs_quota_us && -r /sys/fs/cgroup/cpu/cpu.cfs_period_us ]]; then
  quota=$(cat /sys/fs/cgroup/cpu/cpu.cfs_quota_us)
  period=$(cat /sys/fs/cgroup/cpu/cpu.cfs_period_us)
fi
if [[ $quota =~ ^[0-9]+$ && $period =~ ^[0-9]+$ ]] && ((quota > 0 && period > 0)); then
  allowed=$(((quota + period - 1) / period))
  ((allowed < test_jobs)) && test_jobs=$allowed
fi
if [[ ${KALVO_TEST_JOBS:-} =~ ^[1-9][0-9]*$ ]]; then
  test_jobs=$KALVO_TEST_JOBS
fi
unset quota period allowed
