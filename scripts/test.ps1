<#
.SYNOPSIS
    Builds dxfsxf and runs every Windows-side test program on this PC.

.DESCRIPTION
    The Windows side of scripts/test.sh: the same test programs, built with
    CMake and run natively by CTest, with the same summary at the end.
    They map their own test drives (T: M: L: N: S: U: V: W:) for this
    session, in the build folder, and take them away when they end; they
    write the registry under HKEY_CURRENT_USER and put back every key they
    change. docs/building.md says what to install.

.PARAMETER Toolchain
    mingw: MSYS2's MinGW-w64 (its g++ on PATH, or in C:\msys64\mingw64\bin,
    or under MSYS2_ROOT). msvc: Visual Studio 2022 with its C++ workload.

.EXAMPLE
    powershell -ExecutionPolicy Bypass -File scripts\test.ps1 -Toolchain msvc
#>
[CmdletBinding()]
param(
    [ValidateSet('mingw', 'msvc')]
    [string]$Toolchain = 'mingw'
)
$ErrorActionPreference = 'Stop'
$root = Split-Path -Parent $PSScriptRoot
Set-Location $root

function Invoke-Checked([string]$Program, [string[]]$Arguments) {
    & $Program @Arguments
    if ($LASTEXITCODE -ne 0) {
        throw "$Program $($Arguments -join ' ') failed (exit code $LASTEXITCODE)"
    }
}

function Add-ToPath([string]$Folder) {
    if (Test-Path $Folder) { $env:PATH = "$Folder;$env:PATH" }
}

if ($Toolchain -eq 'mingw' -and -not (Get-Command g++ -ErrorAction SilentlyContinue)) {
    $msys = if ($env:MSYS2_ROOT) { $env:MSYS2_ROOT } else { 'C:\msys64' }
    Add-ToPath (Join-Path $msys 'mingw64\bin')
    if (-not (Get-Command g++ -ErrorAction SilentlyContinue)) {
        throw "No MinGW-w64 g++: install MSYS2 and its packages (docs/building.md), or set MSYS2_ROOT"
    }
}
if (-not (Get-Command cmake -ErrorAction SilentlyContinue)) {
    # Visual Studio brings its own CMake.
    $vswhere = Join-Path ${env:ProgramFiles(x86)} 'Microsoft Visual Studio\Installer\vswhere.exe'
    if (Test-Path $vswhere) {
        $studio = & $vswhere -latest -property installationPath
        Add-ToPath (Join-Path $studio 'Common7\IDE\CommonExtensions\Microsoft\CMake\CMake\bin')
    }
    if (-not (Get-Command cmake -ErrorAction SilentlyContinue)) {
        throw "No CMake 3.25 or later on PATH (docs/building.md)"
    }
}

# A test program that CTest had to end for its time leaves its drives
# mapped; they lead into this build folder, so they are ours to take away.
function Remove-LeftDrives {
    $drives = Join-Path $root "build\$Toolchain\test-drives"
    foreach ($line in (subst)) {
        if ($line -match '^([A-Z]:)\\: => (.*)$' -and $Matches[2].StartsWith($drives, 'OrdinalIgnoreCase')) {
            subst $Matches[1] /D | Out-Null
        }
    }
}

try {
    Invoke-Checked cmake @('--preset', $Toolchain)
    Invoke-Checked cmake @('--build', '--preset', $Toolchain, '--parallel')
    Invoke-Checked ctest @('--preset', $Toolchain)
} finally {
    Remove-LeftDrives
}
