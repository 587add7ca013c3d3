#include "framework/core/update/IFileDownloader.h"

IFileDownloader::~IFileDownloader() = default;
