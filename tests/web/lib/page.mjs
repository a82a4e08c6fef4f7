// The page's side of the tests: what host/web's page shows of itself.
// Everything the tests read from the page goes through here, so the page's
// contract is written down in one place.

// Runs a script-host script in the page (?script=URL) and resolves, once
// the run has ended, to the trace the page printed and its exit status.
export async function runScriptInPage(page, baseUrl, scriptPath, { timeout = 120000 } = {}) {
    await page.goto(`${baseUrl}?script=${encodeURIComponent(scriptPath)}`);
    await page.waitForFunction(() => document.documentElement.dataset.scriptDone !== undefined, null,
                               { timeout, polling: 100 });
    return page.evaluate(() => ({
        trace: document.getElementById('trace').textContent,
        status: Number(document.documentElement.dataset.scriptDone),
    }));
}
