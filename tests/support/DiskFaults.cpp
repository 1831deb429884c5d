/*
 * Makes file operations fail for as long as an object lives, using the kernel's own limits and
 * permission checks. Destructors lift the limit or restore the owner's access, so a test scopes
 * the fault with a block.
 */
#include "support/DiskFaults.h"

#include <QFile>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>

namespace {

constexpr rlim_t roomLeft = 8;

void limitFileSize(rlim_t bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes, since a lowered hard limit could not be raised again without
    // privilege.
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
}

/// Gives up these of the thread's privileges, and takes back all the others.
void withholdCapabilities(quint32 mask)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct capabilities[_LINUX_CAPABILITY_U32S_3]{};
    syscall(SYS_capget, &header, capabilities);
    // The permitted set stays whole, so a later call with a mask of 0 regains everything.
    capabilities[0].effective = capabilities[0].permitted & ~mask;
    syscall(SYS_capset, &header, capabilities);
}

}

FullDisk::FullDisk()
{
    // By default this signal would end the process; ignored, it lets the write fail with an error.
    std::signal(SIGXFSZ, SIG_IGN);
    limitFileSize(roomLeft);
}

FullDisk::~FullDisk()
{
    limitFileSize(RLIM_INFINITY);
}

UnwritableFolder::UnwritableFolder(QString path)
    : m_path(std::move(path))
{
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner);
    withholdCapabilities(CAP_TO_MASK(CAP_DAC_OVERRIDE));
}

UnwritableFolder::~UnwritableFolder()
{
    withholdCapabilities(0);
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

UnreadableFolder::UnreadableFolder(QString path)
    : m_path(std::move(path))
{
    QFile::setPermissions(m_path, QFile::WriteOwner | QFile::ExeOwner);
    // Either capability alone would still let root list the folder.
    withholdCapabilities(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
}

UnreadableFolder::~UnreadableFolder()
{
    withholdCapabilities(0);
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
