// The server refuses in English (its API's words) and fails in Chinese (the
// system's messages from a room's link). A page shows either as it is, with
// a short Chinese lead by status before an English one, so that a technician
// knows at a glance what went wrong.

const LEADS = {
  0: '与服务器的连接已断开：',
  400: '无法执行：',
  401: '需要登录：',
  403: '服务器拒绝：',
  404: '找不到：',
  409: '房间忙或离线：',
  413: '文件太大：',
  429: '尝试次数过多：',
  500: '服务器无法保存：',
  502: '处理器未响应：',
};
const OTHER = '服务器拒绝：';

// Text whose first letter is a Chinese character needs no lead.
const CHINESE = /^\P{L}*\p{Script=Han}/u;

export function refusal(status, text) {
  return CHINESE.test(text) ? text : (LEADS[status] ?? OTHER) + text;
}
